// Where the game being played, and this run's own files, are found. All paths are absolute.
#pragma once

#include <string>
#include <string_view>

// This run's temporary folder, with a trailing "/"; empty until it has been created.
extern std::string temp_folder;

// The folder that holds the game's lumps: "playing.tmp" in temp_folder, or the game's own folder.
extern std::string working_folder;

// True while an unpacked game is played in place, so that working_folder is the game's own folder.
extern bool is_unpacked_game;

// working_folder + "/" + the game's short name.
extern std::string game_base;

// The chosen ".rpg" archive or ".rpgdir" folder.
extern std::string game_file;

std::string game_lump(std::string_view extension); // game_lump(".gen")
std::string working_lump(std::string_view name);   // working_lump("attack.bin")
std::string temp_file(std::string_view name);      // temp_file("dt1.tmp")

// Says that working_folder now holds another game, even if the paths are the same as before.
void note_game_opened();

// Differs for each opening of a game. Caches of game data compare it to learn that they are stale.
const std::string& opened_game_tag();
