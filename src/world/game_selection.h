// Finding the game to play: on the command line, beside the program, or in the file browser.
#pragma once

#include <string>

// The program file's name without folder and extension.
extern std::string exe_name;

// The chosen game's own folder among the user's application data; not created here.
extern std::string settings_folder;

// Leaving a preselected game ends the program; leaving a browsed one returns to the browser.
enum class GameSource { preselected, browser };

// Sets game_file and settings_folder. Ends the program when the browser is cancelled.
GameSource choose_game();
