// Writes a GameDef as a game in the current format, with nothing left for the upgrader to do.
#pragma once

#include "game_builder/game_def.h"

#include <string>

// A path that ends in ".rpg" becomes an archive, and any other a folder. Returns the absolute path.
// It borrows the player's game paths and general data while it works, so no game may be running.
std::string write_game(const GameDef& game, std::string_view path);

// An archive of the given files, by name.
std::string packed_lumps(const std::map<std::string, std::string>& files);
