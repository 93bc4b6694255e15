// Printing on the drawing page. A colour here is an entry of the interface's colours (ui_color::).
#pragma once

#include <string_view>

// The font's downward arrow.
constexpr std::string_view target_pointer = "\x18";

int battle_text_width(std::string_view text);

// In the edged font.
void print_edged(std::string_view text, int x, int y, int color);
void print_edged_centered(std::string_view text, int center_x, int y, int color);

// In the plain font, on no background.
void print_plain(std::string_view text, int x, int y, int color);

// A full line at the foot of the screen, on both pages, which shows even when no frame follows.
void print_status_line(std::string_view text);
