// This run's temporary folder and the working copies in it.
#pragma once

#include <string>

// "playing.tmp" in temp_folder.
std::string playing_folder();

// Makes the copies of the enemies and formations that scripts may change.
void copy_enemy_formation_temps();

// Deletes the files of both folders, but never one of a game's own folder.
void empty_temp_folders();

void remove_temp_folders();

void warn_working_folder_locked();
