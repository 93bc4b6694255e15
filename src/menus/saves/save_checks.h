// A save may be damaged, or come from another game or an earlier release of this one. These hold what it says
// against what the open game has.
#pragma once

#include "menus/saves/save_summary.h"

bool game_has_hero(int hero_plus_one);
bool game_has_picture(int sprite_type, int picture);

// Whether play can go on from the save. If not, the reason is reported.
bool check_playable(const SaveSummary& save);

// Follows the reading of either format. Reports each number that names nothing in the game, and drops it or
// puts a harmless one in its place; then rebuilds what saves do not hold.
void repair_loaded_game();
