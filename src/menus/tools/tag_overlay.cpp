/*
 * Keeps its place in the tag list between calls, so a later call carries on from the same row.
 * Each call applies the keys before it draws, and so a tag that was just switched shows its new
 * colour in the same tick.
 */
#include "menus/tools/tag_overlay.h"

#include "gamedata/tag_names.h"
#include "graphics/input/keyboard.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/list_keys.h"
#include "world/npc_activation.h"
#include "world/tags.h"

#include <fmt/core.h>

namespace {

constexpr int last_listed_tag = 1999;
constexpr int last_reserved_tag = 1;
constexpr int rows = 7;
constexpr int row_height = 10;

// The size is one less than the rows shown, so top + size is the last row drawn.
MenuCursorState cursor{.last = last_listed_tag, .size = rows - 1};

void take_keys() {
    const Key minus = pressed(Key::keypad_minus) ? Key::keypad_minus : Key::minus;
    const Key plus = pressed(Key::keypad_plus) ? Key::keypad_plus : Key::equals;
    // Ctrl turns plus and minus from cursor keys into keys that set and clear the tag under the
    // cursor; with both pressed, plus wins.
    if (!held(Key::ctrl)) {
        list_cursor_keys_state(cursor, minus, plus);
    } else if (pressed(minus) || pressed(plus)) {
        set_tag(cursor.pt, pressed(plus));
        update_npc_visibility();
    }
}

void draw_row(int tag, int y) {
    constexpr int caption_x = 16;
    const std::string name = tag <= last_reserved_tag ? "Reserved Tag" : tag_name(tag);
    const int color = tag_is_set(tag) ? ui_color::highlight : ui_color::disabled_item;
    text_printedged(fmt::format("{}  {}", tag, name), caption_x, y, ui_colors[color], dpage);
    if (tag == cursor.pt)
        text_printedged("->", 0, y, ui_colors[ui_color::text], dpage);
}

} // namespace

void draw_tag_debugger() {
    constexpr int width = 208;
    take_keys();
    page_ditherrect(0, 0, width, rows * row_height, ui_colors[ui_color::outline], dpage);
    for (int row = 0; row < rows; ++row)
        draw_row(cursor.top + row, row * row_height);
}
