// What the player asks for in this tick, whether by keyboard or by joystick.
#pragma once

#include "graphics/input/scancodes.h"

#include <array>

// `menu` opens the main menu and cancels. `spare` is only ever cleared; `extra` follows the comma key.
enum class Control { up, down, left, right, use, menu, run, spare, extra };

constexpr int control_count = 9;

// Each control's state, in the terms of keystate().
extern std::array<int, control_count> control_flags;

inline int& control_flag(Control control) {
    return control_flags[static_cast<int>(control)];
}
inline bool pressed(Control control) {
    return control_flag(control) > 1;
}
inline bool held(Control control) {
    return control_flag(control) > 0;
}

// These keep the press that closed a screen from reaching the screen's caller.
inline void forget_control(Control control) {
    control_flag(control) = 0;
}
void forget_use_and_menu();
void forget_controls(); // All but `extra`.

struct ControlKeys {
    Key up = Key::up;
    Key down = Key::down;
    Key left = Key::left;
    Key right = Key::right;
    std::array<Key, 3> use = {Key::space, Key::enter, Key::ctrl};
    std::array<Key, 2> menu = {Key::escape, Key::alt};
    std::array<Key, 2> run = {Key::escape, Key::tab};
    Key calibrate = Key::j; // Together with Ctrl.
    Key extra = Key::comma;
};

extern ControlKeys control_keys;

// Restores the standard keys and joystick settings.
void default_controls();

// Fills control_flags; once a tick, after pollkeys().
void read_player_controls();
