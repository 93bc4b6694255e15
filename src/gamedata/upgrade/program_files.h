// Finding the data that ships with the program rather than with a game.
#pragma once

#include <string>
#include <string_view>

// One more folder to search, if not empty.
extern std::string extra_data_folder;

// These try the current folder, extra_data_folder and the program's folder, and give "" when all fail.
std::string find_program_file(std::string_view name);
std::string find_program_folder(std::string_view name);

// Logs the correction, if there is one. The upper bound wins when the two cross.
int clamp_with_message(int value, int low, int high, std::string_view what);
