// The scroll bar at the right edge of a list. It is drawn only when some rows are out of view.
#pragma once

#include "graphics/widgets/menu_cursor.h"

// The whole box of the list, not just the bar.
struct ScrollArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// Box styles count from 0.
void draw_scrollbar(const MenuCursorState& state, ScrollArea area, int count, int box_style, int page);
void draw_scrollbar_state(const MenuCursorState& state, ScrollArea area, int box_style, int page);
void draw_fullscreen_scrollbar(const MenuCursorState& state, int box_style, int page);
