// The box that tells, page by page, what a won battle has brought.
#pragma once

struct BattleContext;

// One frame of keys and drawing. Does nothing before the spoils have been granted.
void run_victory_display(BattleContext& battle);
