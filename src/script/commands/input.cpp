// Commands that read the keyboard, the joysticks and the mouse.
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "graphics/input/joystick.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/mouse.h"
#include "graphics/pages.h"
#include "script/commands/families.h"
#include "script/errors.h"
#include "world/main_loop.h"

#include <fmt/core.h>

namespace {

// The keyboard.

// Older games were written when the two keys of each pair had one scancode.
std::optional<int> paired_key(int code) {
    constexpr std::pair<Key, Key> pairs[] = {
        {Key::enter, Key::keypad_enter}, {Key::slash, Key::keypad_divide}, {Key::num_lock, Key::pause}};

    // Each pair works both ways, so either key of it finds the other.
    for (const auto& [first, second] : pairs) {
        if (code == scancode(first))
            return scancode(second);
        if (code == scancode(second))
            return scancode(first);
    }
    // The codes from home to del have their keypad twins keypad_offset higher. The step back below
    // subtracts the same number.
    if (in_range_int(code, scancode(Key::home), scancode(Key::del)))
        return code + keypad_offset;
    // Codes outside both blocks have no twin.
    if (!in_range_int(code, scancode(Key::keypad_7), scancode(Key::keypad_period)))
        return std::nullopt;
    const int twin = code - keypad_offset;
    if (twin == scancode(Key::keypad_minus) || twin == scancode(Key::keypad_plus))
        return std::nullopt;
    return twin;
}

int remap_keyval(int code) {
    const std::optional<int> twin = rule(Rule::no_keypad_pairing) ? std::nullopt : paired_key(code);
    // Joins the state bits of both keys, so holding keypad enter also shows as enter. Under the
    // no_keypad_pairing rule the key stands alone.
    return keystate(code) | (twin ? keystate(*twin) : 0);
}

int keyval(int code) {
    constexpr int last_code = 126;

    if (in_range_int(code, 0, last_code))
        return remap_keyval(code) & (key_bit::down | key_bit::pressed);
    Scripterr(fmt::format("invalid scancode keyval({})", code), error_level::bad_argument);
    return 0;
}

// Joysticks.

constexpr int joystick_button_count = 16;

// The codes that follow those of the buttons.
enum class StickCode { left = first_joystick_button_code + joystick_button_count, right, up, down };

// A joystick that cannot be read is at rest.
JoystickReading read_joystick(int joystick) {
    constexpr int last_joystick = 7;

    // A number out of range means the nearest joystick, so 9 reads joystick 7.
    return joystick_raw(clamp_int(joystick, 0, last_joystick)).value_or(JoystickReading{});
}

// Bit 0 is the first button. With buttons at 6, which is 110 in binary, index 1 is down and index
// 0 is not.
bool button_is_down(const JoystickReading& reading, int index) {
    return (reading.buttons >> index & 1) != 0;
}

bool joystick_code_is_pressed(int code, const JoystickReading& reading) {
    constexpr int dead_zone = 49;

    // Button codes match none of the cases and go on to the last line, where taking off the first
    // button code leaves the bit index. A stick direction needs a reading past the dead zone: 50
    // counts, 49 does not.
    switch (static_cast<StickCode>(code)) {
    case StickCode::left:
        return reading.x < -dead_zone;
    case StickCode::right:
        return reading.x > dead_zone;
    case StickCode::up:
        return reading.y < -dead_zone;
    case StickCode::down:
        return reading.y > dead_zone;
    }
    return button_is_down(reading, code - first_joystick_button_code);
}

bool keyispressed(int code, int joystick) {
    // Keyboard codes are settled first, and for them the joystick argument has no effect. Code 0
    // and codes beyond the stick directions give false.
    if (in_range_int(code, 1, scancode_count - 1))
        return remap_keyval(code) != 0;
    // The range check comes first, so a joystick is read just for a joystick code.
    return in_range_int(code, first_joystick_button_code, static_cast<int>(StickCode::down)) &&
           joystick_code_is_pressed(code, read_joystick(joystick));
}

// These buttons count from 1.
bool joystickbutton(int button, int joystick) {
    // Button 1 becomes bit 0. Numbers out of range are clamped, so button 20 reads bit 15.
    return button_is_down(read_joystick(joystick), clamp_int(button, 1, joystick_button_count) - 1);
}

int joystickaxis(int axis, int scale, int joystick) {
    constexpr double full_tilt = 100;

    const JoystickReading reading = read_joystick(joystick);
    // Axis 0 or below is x, and anything above is y. A reading of 50 with scale 10 gives 5.
    // Dividing by a double keeps the fraction until the rounding.
    return round_to_int((axis <= 0 ? reading.x : reading.y) / full_tilt * scale);
}

// The mouse.

bool initmouse() {
    mouse_hide();
    // Takes a new reading at once, since the commands for position and buttons answer from
    // mouse_state.
    mouse_state = mouse_read();
    mouse_clicks_trigger = true;
    return mouse_present();
}

bool includes_button(int buttons, int index) {
    constexpr std::array by_index = {mouse_button::left, mouse_button::right, mouse_button::middle};

    // Button numbers are 0 for left, 1 for right and 2 for middle. Others give false.
    return valid_index(by_index, index) && (buttons & by_index[index]) != 0;
}

void putmouse(int x, int y) {
    mouse_warp(clamp_int(x, 0, screen_width - 1), clamp_int(y, 0, screen_height - 1));
    // Read again so that a script asking for the position next sees the pointer after the move.
    mouse_state = mouse_read();
}

void mouseregion(int x_min, int x_max, int y_min, int y_max) {
    constexpr int unbounded = -1;

    // The pointer is released when all four are -1. A single -1 is clamped like another number.
    if (x_min == unbounded && x_max == unbounded && y_min == unbounded && y_max == unbounded) {
        mouse_release();
    } else {
        // The low edges are settled first because they are the lower limits for the high ones.
        // With x_min 100 and x_max 50, the region runs from 100 to 100 and is not reversed.
        const int left = clamp_int(x_min, 0, screen_width - 1);
        const int top = clamp_int(y_min, 0, screen_height - 1);
        mouse_confine(left, clamp_int(x_max, left, screen_width - 1), top,
                      clamp_int(y_max, top, screen_height - 1));
    }
    mouse_state = mouse_read();
}

// mousebutton looks at the buttons held in the last reading and mouseclick at the clicks in it.
constexpr Command commands[] = {
    command<keyval>("keyval"),
    command<keyispressed>("keyispressed"),
    command<joystickbutton>("joystickbutton"),
    command<joystickaxis>("joystickaxis"),

    command<initmouse>("initmouse"),
    command("mousepixelx", [] { return mouse_state.x; }),
    command("mousepixely", [] { return mouse_state.y; }),
    command("mousebutton", [](int button) { return includes_button(mouse_state.buttons, button); }),
    command("mouseclick", [](int button) { return includes_button(mouse_state.clicks, button); }),
    command<putmouse>("putmouse"),
    command<mouseregion>("mouseregion"),
};

} // namespace

CommandFamily input_commands() {
    return commands;
}
