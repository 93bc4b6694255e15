// Warns the player about a game that is newer than this program, or damaged. The game opens all the same.
#pragma once

// Looks at the lumps as they came, so it runs before the upgrader.
void check_game_compatibility();

// Shown once for each game file.
void unsupported_game_warning();
