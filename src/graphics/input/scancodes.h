// The numbers of the keys, as scripts and backends know them. Up to 88 they are PC scan code set 1.
#pragma once

constexpr int scancode_count = 128;

// clang-format off
enum class Key {
    close_request = -1, // No key: the wish to end the program.
    none = 0,

    escape = 1,
    digit_1, digit_2, digit_3, digit_4, digit_5, digit_6, digit_7, digit_8, digit_9, digit_0,
    minus, equals, backspace,
    tab = 15, q, w, e, r, t, y, u, i, o, p, left_bracket, right_bracket, enter,
    ctrl = 29, // Either Ctrl key.
    a = 30, s, d, f, g, h, j, k, l, semicolon, quote, backquote,
    left_shift = 42, backslash, z, x, c, v, b, n, m, comma, period, slash, right_shift,
    keypad_multiply = 55,
    alt = 56, // Either Alt key.
    space = 57, caps_lock,
    f1 = 59, f2, f3, f4, f5, f6, f7, f8, f9, f10,
    num_lock = 69, scroll_lock,
    home = 71, up, page_up, keypad_minus,
    left = 75, center, right, keypad_plus,
    end = 79, down, page_down,
    insert = 82, del,
    f11 = 87, f12,

    left_windows = 91, right_windows, menu,
    f13 = 94, f14, f15,
    shift = 97, // Either Shift key.
    left_alt = 98, right_alt, left_ctrl, right_ctrl,
    keypad_divide = 102, keypad_enter,
    keypad_7 = 104, keypad_8, keypad_9,
    keypad_4 = 108, keypad_5, keypad_6,
    keypad_1 = 112, keypad_2, keypad_3,
    keypad_0 = 115, keypad_period,
    print_screen = 117, pause,
};
// clang-format on

constexpr int scancode(Key key) {
    return static_cast<int>(key);
}

// From a navigation key (home..del) to the keypad key that doubles as it.
constexpr int keypad_offset = scancode(Key::keypad_7) - scancode(Key::home);

// The bits of a key's state.
namespace key_bit {
constexpr int down = 1;
constexpr int pressed = 2;     // A new press, or a repeat.
constexpr int just_struck = 4; // Pressed since the last tick; never a repeat.
constexpr int sampled = 8;     // Down, in the answer of a backend to the polling thread.
} // namespace key_bit
