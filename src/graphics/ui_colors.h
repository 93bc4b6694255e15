// The colours of the interface and its box styles, as indices into the master palette.
#pragma once

#include <array>

constexpr int box_style_count = 15;

// The entries of a UIColors.
namespace ui_color {
constexpr int background = 0;
constexpr int menu_item = 1;
constexpr int disabled_item = 2;
constexpr int selected_item = 3; // flashes with the next entry
constexpr int selected_item2 = 4;
constexpr int selected_disabled = 5; // flashes with the next entry
constexpr int selected_disabled2 = 6;
constexpr int highlight = 7; // a blinking cursor alternates with the next entry
constexpr int highlight2 = 8;
constexpr int ready_meter = 9;
constexpr int ready_meter_full = 10;
constexpr int health_bar = 11;
constexpr int health_bar_flash = 12;
constexpr int text = 13;
constexpr int outline = 14;
constexpr int description = 15;
constexpr int money = 16;
constexpr int shadow = 17;

// The style must lie in 0..box_style_count - 1.
constexpr int box_background(int style) {
    return 18 + 2 * style;
}
constexpr int box_border(int style) {
    return box_background(style) + 1;
}

// This entry is no colour: it holds the number of the border sprite plus 1, or 0 for none.
constexpr int box_border_sprite(int style) {
    return box_background(box_style_count) + style;
}

constexpr int count = box_border_sprite(box_style_count);
} // namespace ui_color

using UIColors = std::array<int, ui_color::count>;

// The set in use. Values come from the game, so only their low 8 bits count as a colour.
extern UIColors ui_colors;

// The set that goes with the built-in master palette, and the one for games from before there were sets.
void DefaultUIColors(UIColors& colors);
void OldDefaultUIColors(UIColors& colors);
