/*
 * Answers what key an SDL symbol stands for by a single array lookup. The list of pairs is the
 * part to edit; the compiler expands it into a table indexed by symbol, so nothing is built at run
 * time. Several symbols may lead to one key, as both SDLK_1 and SDLK_EXCLAIM lead to Key::digit_1,
 * and therefore the table cannot be turned round to get from a key to its symbol.
 */
#include "graphics/backends/sdl_key_table.h"

#include "foundation/numbers.h"

#include <SDL_keysym.h>

#include <array>

namespace {

struct Translation {
    // Serves as an index into key_table, so it must lie below SDLK_LAST.
    SDLKey symbol;
    // Left and right keys stay distinct here, and so do the keypad's digits, whatever Num Lock
    // says. Callers that want them merged do it themselves.
    Key key;
};

// A shifted symbol stands for the key that bears it on an American keyboard.
// clang-format off
constexpr auto translations = std::to_array<Translation>({
    {SDLK_BACKSPACE, Key::backspace}, {SDLK_TAB, Key::tab}, {SDLK_RETURN, Key::enter},
    {SDLK_PAUSE, Key::pause}, {SDLK_ESCAPE, Key::escape}, {SDLK_SPACE, Key::space},

    {SDLK_1, Key::digit_1}, {SDLK_2, Key::digit_2}, {SDLK_3, Key::digit_3}, {SDLK_4, Key::digit_4},
    {SDLK_5, Key::digit_5}, {SDLK_6, Key::digit_6}, {SDLK_7, Key::digit_7}, {SDLK_8, Key::digit_8},
    {SDLK_9, Key::digit_9}, {SDLK_0, Key::digit_0},

    {SDLK_EXCLAIM, Key::digit_1}, {SDLK_AT, Key::digit_2}, {SDLK_HASH, Key::digit_3},
    {SDLK_DOLLAR, Key::digit_4}, {SDLK_CARET, Key::digit_6}, {SDLK_AMPERSAND, Key::digit_7},
    {SDLK_ASTERISK, Key::digit_8}, {SDLK_LEFTPAREN, Key::digit_9}, {SDLK_RIGHTPAREN, Key::digit_0},

    {SDLK_MINUS, Key::minus}, {SDLK_UNDERSCORE, Key::minus}, {SDLK_EQUALS, Key::equals},
    {SDLK_PLUS, Key::equals}, {SDLK_LEFTBRACKET, Key::left_bracket}, {SDLK_RIGHTBRACKET, Key::right_bracket},
    {SDLK_BACKSLASH, Key::backslash}, {SDLK_BACKQUOTE, Key::backquote}, {SDLK_SEMICOLON, Key::semicolon},
    {SDLK_COLON, Key::semicolon}, {SDLK_QUOTE, Key::quote}, {SDLK_QUOTEDBL, Key::quote},
    {SDLK_COMMA, Key::comma}, {SDLK_LESS, Key::comma}, {SDLK_PERIOD, Key::period},
    {SDLK_GREATER, Key::period}, {SDLK_SLASH, Key::slash}, {SDLK_QUESTION, Key::slash},

    {SDLK_a, Key::a}, {SDLK_b, Key::b}, {SDLK_c, Key::c}, {SDLK_d, Key::d}, {SDLK_e, Key::e},
    {SDLK_f, Key::f}, {SDLK_g, Key::g}, {SDLK_h, Key::h}, {SDLK_i, Key::i}, {SDLK_j, Key::j},
    {SDLK_k, Key::k}, {SDLK_l, Key::l}, {SDLK_m, Key::m}, {SDLK_n, Key::n}, {SDLK_o, Key::o},
    {SDLK_p, Key::p}, {SDLK_q, Key::q}, {SDLK_r, Key::r}, {SDLK_s, Key::s}, {SDLK_t, Key::t},
    {SDLK_u, Key::u}, {SDLK_v, Key::v}, {SDLK_w, Key::w}, {SDLK_x, Key::x}, {SDLK_y, Key::y},
    {SDLK_z, Key::z},

    {SDLK_DELETE, Key::del}, {SDLK_INSERT, Key::insert}, {SDLK_HOME, Key::home}, {SDLK_END, Key::end},
    {SDLK_PAGEUP, Key::page_up}, {SDLK_PAGEDOWN, Key::page_down}, {SDLK_UP, Key::up}, {SDLK_DOWN, Key::down},
    {SDLK_RIGHT, Key::right}, {SDLK_LEFT, Key::left},

    {SDLK_KP0, Key::keypad_0}, {SDLK_KP1, Key::keypad_1}, {SDLK_KP2, Key::keypad_2},
    {SDLK_KP3, Key::keypad_3}, {SDLK_KP4, Key::keypad_4}, {SDLK_KP5, Key::keypad_5},
    {SDLK_KP6, Key::keypad_6}, {SDLK_KP7, Key::keypad_7}, {SDLK_KP8, Key::keypad_8},
    {SDLK_KP9, Key::keypad_9}, {SDLK_KP_PERIOD, Key::keypad_period}, {SDLK_KP_DIVIDE, Key::keypad_divide},
    {SDLK_KP_MULTIPLY, Key::keypad_multiply}, {SDLK_KP_MINUS, Key::keypad_minus},
    {SDLK_KP_PLUS, Key::keypad_plus}, {SDLK_KP_ENTER, Key::keypad_enter}, {SDLK_KP_EQUALS, Key::equals},

    {SDLK_F1, Key::f1}, {SDLK_F2, Key::f2}, {SDLK_F3, Key::f3}, {SDLK_F4, Key::f4}, {SDLK_F5, Key::f5},
    {SDLK_F6, Key::f6}, {SDLK_F7, Key::f7}, {SDLK_F8, Key::f8}, {SDLK_F9, Key::f9}, {SDLK_F10, Key::f10},
    {SDLK_F11, Key::f11}, {SDLK_F12, Key::f12}, {SDLK_F13, Key::f13}, {SDLK_F14, Key::f14},
    {SDLK_F15, Key::f15},

    {SDLK_NUMLOCK, Key::num_lock}, {SDLK_CAPSLOCK, Key::caps_lock}, {SDLK_SCROLLOCK, Key::scroll_lock},
    {SDLK_RSHIFT, Key::right_shift}, {SDLK_LSHIFT, Key::left_shift}, {SDLK_RCTRL, Key::right_ctrl},
    {SDLK_LCTRL, Key::left_ctrl}, {SDLK_RALT, Key::right_alt}, {SDLK_LALT, Key::left_alt},
    {SDLK_RMETA, Key::right_windows}, {SDLK_LMETA, Key::left_windows}, {SDLK_RSUPER, Key::right_windows},
    {SDLK_LSUPER, Key::left_windows}, {SDLK_MENU, Key::menu}, {SDLK_PRINT, Key::print_screen},
    {SDLK_SYSREQ, Key::print_screen}, {SDLK_BREAK, Key::pause},
});
// clang-format on

constexpr auto key_table = [] {
    // Symbols missing from the list keep the zero value of Key, which has to be Key::none for the
    // lookup to keep its promise.
    std::array<Key, SDLK_LAST> table{};
    // If a symbol were listed twice, the later pair would win without a warning. A symbol outside
    // the table would stop the compilation, since this runs in a constant expression.
    for (const Translation& translation : translations)
        table[translation.symbol] = translation.key;
    return table;
}();

} // namespace

// Takes a plain int so that callers can pass a loop counter as well as an event's symbol, as
// io_sdl_keybits() does.
Key key_of_sdl_symbol(int symbol) {
    // The check comes before the access, so a negative symbol or one from SDLK_LAST upwards gives
    // Key::none.
    return valid_index(key_table, symbol) ? key_table[symbol] : Key::none;
}
