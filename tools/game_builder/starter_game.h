// Games to start from.
#pragma once

#include "game_builder/game_def.h"

// The usual settings, the built-in colours and the default main menu, and nothing else.
GameDef blank_game();

// A game that can be played as soon as it has a map, and skips its title screen and load menu. It has:
//   hero 0, "Ann", at level 0 with 100 HP, 20 MP, no counter, focus or extra hits, and 10 in other stats;
//   item 0, "Stick", her weapon, whose attack 0 is "Hit";
//   text box 0, which is empty, and enemy 0, "Blob", with 10 HP, alone in formation 0;
//   one plain sprite of each type, one backdrop, and a tileset in which tile n is filled with colour n + 1.
GameDef starter_game();

// The same with one map; see add_map().
GameDef starter_game(const std::vector<std::string>& map_rows);

// A boat, a ship and an airship.
std::vector<VehicleData> default_vehicles();
