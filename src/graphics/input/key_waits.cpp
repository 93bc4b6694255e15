/*
 * Two blocking waits built on the same tick: poll_for_press() starts it and looks for a key,
 * dowait() ends it. Both waits poll once before their loop, so that fresh presses from before the
 * call are used up there.
 */
#include "foundation/clock.h"
#include "foundation/numbers.h"
#include "graphics/backends/backend_table.h"
#include "graphics/frame_timing.h"
#include "graphics/input/joystick.h"
#include "graphics/input/keyboard.h"

#include <bit>
#include <cstdint>
#include <optional>

namespace {

constexpr int key_wait_tick_ms = 100;
constexpr int any_input_tick_ms = 50;
constexpr int pause_after_input_ms = 25;

// A button that is still held from before must not end the wait at once.
constexpr int joystick_grace_ticks = 3;

bool is_modifier(Key key) {
    return key == Key::ctrl || key == Key::alt || key == Key::left_shift || key == Key::right_shift ||
           in_range_int(scancode(key), scancode(Key::shift), scancode(Key::right_ctrl));
}

// Starts a tick, and gives the lowest scancode pressed in it.
std::optional<int> poll_for_press(int ms, Modifiers modifiers) {
    setwait(ms);
    gfx_backend_procs.io_pollkeyevents();
    pollkeys();
    for (int code = 1; code < scancode_count; ++code) {
        const auto key = static_cast<Key>(code);
        if ((modifiers == Modifiers::counted || !is_modifier(key)) && pressed(key))
            return code;
    }
    return std::nullopt;
}

// Only the first sixteen buttons count.
std::optional<int> joystick_button_code() {
    // An absent joystick reads as no buttons.
    const auto buttons = static_cast<std::uint16_t>(joystick_raw(0).value_or(JoystickReading{}).buttons);
    if (buttons == 0)
        return std::nullopt;
    // With the third and fifth buttons down, bits 2 and 4 are set; two trailing zeros give 128 + 2
    // = 130, so the lowest button wins.
    return first_joystick_button_code + std::countr_zero(buttons);
}

} // namespace

int key_waitnew(Modifiers modifiers) {
    pollkeys();
    while (true) {
        if (const std::optional<int> code = poll_for_press(key_wait_tick_ms, modifiers))
            return *code;
        dowait();
    }
}

int input_waitany() {
    pollkeys();
    int grace = joystick_grace_ticks;
    std::optional<int> code;
    while (!code) {
        code = poll_for_press(any_input_tick_ms, Modifiers::counted);
        // A key ends the wait without dowait(), while a joystick button still finishes its tick.
        if (code)
            break;
        // The joystick is first read in the fourth tick, after about 150 ms.
        if (grace > 0)
            --grace;
        else
            code = joystick_button_code();
        dowait();
    }
    sleep_milliseconds(pause_after_input_ms);
    return *code;
}
