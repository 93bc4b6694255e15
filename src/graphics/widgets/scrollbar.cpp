/*
 * Draws a track in the background colour and over it a thumb whose offset and length match the
 * rows above the view and the rows in it. The two shorter calls supply the row count and the
 * screen area, then pass on to draw_scrollbar.
 */
#include "graphics/widgets/scrollbar.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"

namespace {

constexpr int bar_width = 4;
constexpr int margin = 2;

} // namespace

void draw_scrollbar(const MenuCursorState& state, ScrollArea area, int count, int box_style, int page) {
    const double rows_shown = state.size + 1.0;
    const double rows_above = static_cast<double>(state.top) - state.first;
    // A list that would fit still gets a bar while it is scrolled down. The count must be above 0
    // because it is a divisor below.
    if (count <= 0 || (rows_shown >= count && rows_above <= 0))
        return;
    if (!is_box_style(box_style)) {
        debug("draw_scrollbar: invalid boxstyle {}", box_style);
        return;
    }

    const int x = wrapping_sub(wrapping_add(area.x, area.width), bar_width + margin);
    const int y = wrapping_add(area.y, margin);
    const int height = wrapping_sub(area.height, 2 * margin);
    page_rectangle(x, y, bar_width, height, ui_colors[ui_color::background], page);

    // A height of 200 and 40 rows make 5 pixels a row, so 10 rows shown below 6 hidden ones give a
    // thumb 50 long, 30 down.
    const double row_height = static_cast<double>(height) / count;
    page_rectangle(x, wrapping_add(y, round_to_int(row_height * rows_above)), bar_width,
                   round_to_int(row_height * rows_shown), ui_colors[ui_color::box_border(box_style)], page);
}

void draw_scrollbar_state(const MenuCursorState& state, ScrollArea area, int box_style, int page) {
    draw_scrollbar(state, area, state.last - state.first + 1, box_style, page);
}

void draw_fullscreen_scrollbar(const MenuCursorState& state, int box_style, int page) {
    draw_scrollbar_state(state, {.width = screen_width, .height = screen_height}, box_style, page);
}
