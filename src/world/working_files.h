// This run's temporary folder and the working copies in it.
#pragma once

#include <string>

// True while an unpacked game is played in place, so that working_folder is the game's own folder.
extern bool is_unpacked_game;

// "playing.tmp" in temp_folder.
std::string playing_folder();

// Makes the copies of the enemies and formations that scripts may change.
void copy_enemy_formation_temps();

// Deletes the files of both folders; of a game's own folder only the temporary ones.
void empty_temp_folders();

void remove_temp_folders();

void warn_working_folder_locked();
