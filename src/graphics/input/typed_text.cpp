/*
 * Turns the keys now marked as pressed into text by walking a table of key rows. Characters come
 * out in table order, not in the order of striking.
 */
#include "foundation/numbers.h"
#include "graphics/input/keyboard.h"

#include <array>
#include <string_view>

namespace {

// Keys with consecutive scancodes.
struct KeyRow {
    Key first;
    std::string_view plain;
    std::string_view shifted;
};

// Both strings of a row must be equally long, for one column indexes both.
constexpr std::array<KeyRow, 4> key_rows = {{
    {Key::digit_1, "1234567890-=", "!@#$%^&*()_+"},
    {Key::q, "qwertyuiop[]", "QWERTYUIOP{}"},
    {Key::a, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {Key::backslash, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
}};

// With Alt the keys, in the order above, type the game font's own symbols from these codes on.
constexpr int first_alt_character = 130;
constexpr int first_alt_shift_character = 177;

char character_of(char plain, char shifted, int position) {
    const bool shift = is_down(Key::shift);
    if (held(Key::alt))
        return static_cast<char>((shift ? first_alt_shift_character : first_alt_character) + position);
    // Caps lock affects letters only, and Shift reverses it: together they give 'a' again.
    const bool capitals = is_down(Key::caps_lock) && in_range_int(plain, 'a', 'z');
    return shift != capitals ? shifted : plain;
}

} // namespace

std::string keys_to_text() {
    std::string text;
    if (is_down(Key::ctrl))
        return text;
    // Runs on across the rows, from 0 to 46, so Alt with Q gives 130 + 12 = 142.
    int position = 0;
    for (const KeyRow& row : key_rows) {
        for (int column = 0; column < size_of(row.plain); ++column, ++position)
            if (pressed(static_cast<Key>(scancode(row.first) + column)))
                text += character_of(row.plain[column], row.shifted[column], position);
    }
    if (pressed(Key::space))
        text += ' ';
    return text;
}
