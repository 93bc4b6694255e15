// The ways in which the program stops.
#pragma once

#include <string_view>

// The last step of every way out. It cleans up nothing.
[[noreturn]] void end_program(int exit_code);

// Prints the text and ends the program; for use before there is a window or a temporary folder.
[[noreturn]] void quit_with_message(std::string_view text, int exit_code = 0);

// Reports a failure that the game cannot survive and ends the program with code 1. It returns when an
// error screen is already being shown, so callers still leave a neutral result behind.
void fatal_error(std::string_view message);

// Writes a line to the standard output.
void print_line(std::string_view text);
