// The files that hold a game's songs and sound effects.
#pragma once

#include <string>

// "" when the game has no such file.
std::string find_sfx_file(int effect);
std::string find_song_file(int song);

// A missing song leaves the old one playing.
void play_song_number(int song);
