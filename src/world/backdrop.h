// The full-screen picture that a text box or a script shows in place of the map.
#pragma once

// It holds the title picture too.
constexpr int backdrop_page = 3;

// Loads the text box's backdrop, else the script's; with neither the page keeps its picture.
void load_map_backdrop();

// Loads any of the game's full-screen pictures; one that the game lacks leaves the page as it was.
void load_backdrop_page(int picture);
