// Old games name their songs in a text file, the ".sng" lump.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Commas and line ends separate the names. Quotes keep the commas and blanks between them.
std::vector<std::string> parse_song_list(std::string_view text);

// Writes "songdata.bin" from the list, and finds the game's last song.
void convert_song_list();
