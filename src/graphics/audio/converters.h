// Turning MP3 and WAV files into OGG with the programs of the "support" folder, behind a wait screen.
// The procedures that do the work return "" for success, and otherwise a message for the user.
#pragma once

#include <span>
#include <string>
#include <string_view>

// Where the "support" folder lies; empty for the program's folder.
extern std::string support_folder_parent;

// name + ".exe" in the "support" folder or beside it; "" when it is in neither.
std::string find_support_program(std::string_view name);

bool can_convert_mp3();

// Esc ends the program early.
std::string run_external_tool(std::string_view program, std::span<const std::string> arguments);

std::string mp3_to_wav(std::string_view input, std::string_view output);
std::string wav_to_ogg(std::string_view input, std::string_view output, int quality);
std::string mp3_to_ogg(std::string_view input, std::string_view output, int quality);
