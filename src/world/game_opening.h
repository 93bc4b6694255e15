// From a chosen game file to a game that is ready for its title screen, and back.
#pragma once

#include "world/game_selection.h"

// The folders, palette, font and controls that hold while no game is open.
void prepare_for_game_choice();

// Unpacks and upgrades game_file, and reads what stays in memory while it is played.
void open_game(GameSource source);

// Frees the map, the caches and the slices of the game that has been left.
void close_game();

// Loads master_palette and ui_colors: the open game's, or else the built-in ones.
void load_game_colors();
