// The strings that scripts fill, and may show on top of the map.
#pragma once

#include <array>
#include <string>

// A default-made string is what a game reset leaves.
struct PlotString {
    std::string text;
    int x = 0;
    int y = 0;
    int color = 15;
    int background_color = 0;
    bool visible = false;
    bool plain = false;                 // drawn on its background colour instead of edged
    std::array<bool, 14> spare_flags{}; // scripts can set and read them, to no effect
};

// A string that a script keeps doubling would fill any memory within a tick.
constexpr int longest_script_text = 1 << 20;

constexpr int plotstring_count = 32;
extern std::array<PlotString, plotstring_count> plotstrings;

// Gives every string the interface's text colour.
void reset_plotstring_colors();

void draw_script_strings();
