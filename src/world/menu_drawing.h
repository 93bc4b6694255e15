// Measuring and drawing configurable menus.
#pragma once

#include "gamedata/menu_definitions.h"
#include "graphics/widgets/menu_cursor.h"

#include <string_view>

// Sets menu.box.
void menu_box_size(MenuData& menu, int page);

struct CaptionPosition {
    int x = 0;
    int y = 0;
};

// Rows count from the first one shown. The box must have been measured.
CaptionPosition menu_item_position(const MenuData& menu, std::string_view caption, int row);

void draw_menu_scrollbar(const MenuCursorState& state, const MenuData& menu, int page);

// Measures the box, and flips the cursor's blink.
void draw_menu_data(MenuData& menu, MenuCursorState& state, int page);

// The whole stack, from the bottom up.
void draw_open_menus(int page);
