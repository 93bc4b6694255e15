// Reordering the party.
#pragma once

// `order` shows the active heroes only; `team` adds the reserve.
enum class TeamForm { order, team };

void run_team_menu(TeamForm form);
