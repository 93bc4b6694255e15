/*
 * Lets a developer pick an element of an integer array and change it as a number or bit by bit.
 * The cursor row decides what the keys of a frame act on: the index, the value or the bits.
 * Changes go straight into the caller's array, so Escape leaves the screen but undoes nothing.
 * Both ways of editing keep the value within 16 signed bits, although the elements are wider.
 */
#include "menus/tools/int_array_editor.h"

#include "foundation/numbers.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/list_keys.h"
#include "graphics/widgets/number_entry.h"
#include "menus/screen_loop.h"

#include <fmt/core.h>

#include <array>

namespace {

constexpr int index_row = 0;
constexpr int value_row = 1;
constexpr int bits_row = 2;

// Each bit is switched by the key of its hexadecimal digit.
constexpr std::string_view bit_legend = "0123456789ABCDEF";
// The position in the table is the bit number: Key::a is at 10 and so switches bit 10. The order
// has to match bit_legend.
constexpr std::array bit_keys = {Key::digit_0, Key::digit_1, Key::digit_2, Key::digit_3,
                                 Key::digit_4, Key::digit_5, Key::digit_6, Key::digit_7,
                                 Key::digit_8, Key::digit_9, Key::a,       Key::b,
                                 Key::c,       Key::d,       Key::e,       Key::f};

void toggle_bits_by_keys(int& value) {
    for (int bit = 0; bit < size_of(bit_keys); ++bit) {
        if (pressed(bit_keys[bit]))
            value = wrap_to_int16(value ^ (1 << bit));
    }
}

// The lowest bit comes first, so each digit stands above its key in the legend. A value of 5 has
// bits 0 and 2 set and reads "1010000000000000".
std::string bits_from_lowest(int value) {
    std::string bits;
    for (int bit = 0; bit < size_of(bit_keys); ++bit)
        bits += (value >> bit & 1) != 0 ? '1' : '0';
    return bits;
}

void draw(const ScreenLoop& screen, std::string_view label, int index, int value, int cursor_row) {
    constexpr int middle = screen_width / 2;
    constexpr int heading_y = 50;
    constexpr int first_row_y = 80;
    constexpr int row_height = 10;
    constexpr int box_width = 140;
    constexpr int box_height = 60;
    // The order has to follow index_row, value_row and bits_row, because the cursor row is
    // compared with the position in this array.
    const std::array rows = {fmt::format("{}({})", label, index), fmt::format("value = {}", value),
                             bits_from_lowest(value)};

    screen.print_centered("DEBUG MODE", middle, heading_y, ui_color::text);
    centerbox(middle, screen_height / 2, box_width, box_height, 1, screen.page());
    for (int row = 0; row < size_of(rows); ++row)
        screen.print_centered(rows[row], middle, first_row_y + row * row_height,
                              screen.entry_color(row == cursor_row));
    // The legend takes the line below the three rows, at 80 + 3 * 10 = 110, and the cursor cannot
    // reach it.
    screen.print_centered(bit_legend, middle, first_row_y + size_of(rows) * row_height,
                          ui_color::selected_disabled);
}

} // namespace

void debug_edit_int_array(std::span<int> array, std::string_view label) {
    // An empty array has no element to show, and its highest index would be -1.
    if (array.empty())
        return;
    ScreenLoop screen({.backdrop = Backdrop::blank});
    MenuCursorState cursor{.last = bits_row, .size = bits_row};
    int index = 0;
    for (;;) {
        screen.begin_frame();
        if (pressed(Key::escape))
            break;
        list_cursor_keys_state(cursor);
        // Editing the index comes before the drawing, so the value shown in the same frame already
        // belongs to the new element.
        if (cursor.pt == index_row)
            int_entry_keys(index, 0, size_of(array) - 1);
        else if (cursor.pt == value_row)
            int_entry_keys(array[index], int16_min, int16_max);
        else
            toggle_bits_by_keys(array[index]);

        draw(screen, label, index, array[index], cursor.pt);
        screen.end_frame();
    }
    // Keeps presses made on this screen from acting on the one that follows.
    forget_use_and_menu();
}
