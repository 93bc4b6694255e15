/*
 * Builds one tick's control states from the keyboard, then lets a joystick write over them.
 * read_player_controls clears the flags, copies in the key states and applies the stick and
 * buttons last, so where both act on a control the joystick's value stands. Stick repeats and
 * button presses depend on what earlier ticks left in previous_directions and the two phases, so
 * each call that reaches them moves them on by one step.
 */
#include "graphics/input/player_controls.h"

#include "foundation/numbers.h"
#include "graphics/hooks.h"
#include "graphics/input/joystick.h"
#include "graphics/input/keyboard.h"

#include <algorithm>
#include <span>

std::array<int, control_count> control_flags;
ControlKeys control_keys;

namespace {

constexpr int fresh_press = key_bit::down | key_bit::pressed;

// The four directions as the last tick with a joystick left them.
std::array<int, 4> previous_directions;

// A joystick button acts through a control that is pressed for one tick and held for the next.
enum class ButtonPhase { idle, awaiting_release, press, hold };

ButtonPhase use_phase = ButtonPhase::idle;
ButtonPhase menu_phase = ButtonPhase::idle;

// States are merged bit by bit: 1 from a key held down and 3 from another just struck give 3,
// which counts as a press.
int combined_state(std::span<const Key> keys) {
    int state = 0;
    for (const Key key : keys)
        state |= keystate(key);
    return state;
}

void read_keyboard_controls() {
    control_flag(Control::up) = keystate(control_keys.up);
    control_flag(Control::down) = keystate(control_keys.down);
    control_flag(Control::left) = keystate(control_keys.left);
    control_flag(Control::right) = keystate(control_keys.right);
    control_flag(Control::use) = combined_state(control_keys.use);
    control_flag(Control::menu) = combined_state(control_keys.menu);
    control_flag(Control::run) = combined_state(control_keys.run);
}

// A held stick gives a press at every other tick; up alone starts with two in a row.
void push_stick(Control direction) {
    // The previous state picks the next. From rest, up runs 3, 2, 1, 2, 1 and the others run 3, 1,
    // 2, 1, 2, where 2 and 3 satisfy pressed().
    int& state = control_flag(direction);
    switch (previous_directions[static_cast<int>(direction)]) {
    case fresh_press:
        state = direction == Control::up ? key_bit::pressed : key_bit::down;
        break;
    case key_bit::pressed:
        state = key_bit::down;
        break;
    case key_bit::down:
        state = key_bit::pressed;
        break;
    default:
        state = fresh_press;
    }
}

void read_stick(const JoystickCalibration& stick) {
    if (stick.y < stick.settings.up_threshold)
        push_stick(Control::up);
    if (stick.y > stick.settings.down_threshold)
        push_stick(Control::down);
    if (stick.x < stick.settings.left_threshold)
        push_stick(Control::left);
    if (stick.x > stick.settings.right_threshold)
        push_stick(Control::right);
    // Needs the directions to be the first four entries of Control. Keyboard states are copied
    // too, and a direction that neither device gives leaves 0, so its next push starts afresh.
    std::copy_n(control_flags.begin(), previous_directions.size(), previous_directions.begin());
}

void continue_press(ButtonPhase& phase, Control control) {
    const bool first_tick = phase == ButtonPhase::press;
    control_flag(control) = first_tick ? key_bit::pressed : key_bit::down;
    phase = first_tick ? ButtonPhase::hold : ButtonPhase::idle;
}

void read_use_button(bool down) {
    // The tick that finds the button down only arms the phase, and the press follows a tick later
    // even if the button is up by then. A button kept down thus presses at every third tick.
    if (use_phase != ButtonPhase::idle)
        continue_press(use_phase, Control::use);
    else if (down)
        use_phase = ButtonPhase::press;
}

// Holding the button runs; letting it go opens the menu or cancels.
void read_menu_button(bool down) {
    if (menu_phase == ButtonPhase::idle) {
        menu_phase = down ? ButtonPhase::awaiting_release : ButtonPhase::idle;
    } else if (menu_phase == ButtonPhase::awaiting_release) {
        // This also runs on the tick that finds the button released; the tick that first finds it
        // down sets nothing.
        control_flag(Control::run) = key_bit::pressed;
        menu_phase = down ? ButtonPhase::awaiting_release : ButtonPhase::press;
    } else {
        continue_press(menu_phase, Control::menu);
    }
}

// False when no joystick was present.
bool read_first_present_joystick() {
    for (int joystick = 0; joystick < size_of(joystick_present); ++joystick) {
        if (joystick_present[joystick]) {
            // The result of the read replaces the mark, so a joystick that fails to read is passed
            // over from the next tick on.
            joystick_present[joystick] = joystick_read(joystick_calibration, joystick);
            return true;
        }
    }
    return false;
}

} // namespace

void forget_use_and_menu() {
    forget_control(Control::use);
    forget_control(Control::menu);
}

void forget_controls() {
    // The count is the index of `extra`, so a control added after it would not be cleared.
    std::fill_n(control_flags.begin(), static_cast<int>(Control::extra), 0);
}

void default_controls() {
    control_keys = {};
    joystick_calibration.settings = {};
}

void read_player_controls() {
    forget_controls();
    read_keyboard_controls();
    if (!graphics_hooks.joystick_enabled() && held(Key::ctrl) && pressed(control_keys.calibrate)) {
        calibrate_joystick();
        detect_joysticks();
    }
    control_flag(Control::extra) = keystate(control_keys.extra);

    // The read stands first in the condition, so it happens even while the hook reports joysticks
    // as disabled.
    if (read_first_present_joystick() && graphics_hooks.joystick_enabled()) {
        const JoystickCalibration& stick = joystick_calibration;
        read_stick(stick);
        read_use_button(stick.button_down[stick.settings.use_button]);
        read_menu_button(stick.button_down[stick.settings.menu_button]);
    }
}
