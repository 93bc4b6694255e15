/*
 * Keeps a table of key states that pollkeys() rebuilds once a tick and keystate() answers from.
 * read_keys() turns the backend's bits into down, pressed and just_struck and counts how long each
 * key has been held; keystate() adds the repeats when asked, so callers can use their own wait and
 * rate. Requests to close the window come in through an atomic flag, as they may arrive on another
 * thread, and are acted on in pollkeys().
 */
#include "graphics/input/keyboard.h"

#include "foundation/numbers.h"
#include "foundation/os_services.h"
#include "graphics/backends/backend_table.h"
#include "graphics/error_screen.h"
#include "graphics/hooks.h"
#include "graphics/input/mouse.h"
#include "graphics/input/polling_thread.h"
#include "graphics/screenshot.h"
#include "graphics/window.h"

#include <array>
#include <atomic>
#include <optional>

int key_repeat_wait = default_key_repeat_wait;
int key_repeat_rate = default_key_repeat_rate;

namespace {

constexpr int window_size_step = 10;

std::array<int, scancode_count> key_state;

// The ticks for which each key has been down, counting the tick of its press.
std::array<int, scancode_count> key_repeat_count;

// The arrows share one repeat bit in a tick, so that a diagonal repeats in step. The first to repeat sets it.
std::optional<int> arrow_repeat;

std::atomic<bool> close_requested = false;
bool must_quit = false;

bool is_arrow(Key key) {
    return key == Key::up || key == Key::down || key == Key::left || key == Key::right;
}

// These count as down for as long as their light is on.
bool is_lock_key(Key key) {
    return key == Key::caps_lock || key == Key::num_lock || key == Key::scroll_lock;
}

void read_keys() {
    {
        const BackendLock lock;
        gfx_backend_procs.io_keybits(key_state.data());
    }
    key_state[scancode(Key::shift)] =
        key_state[scancode(Key::left_shift)] | key_state[scancode(Key::right_shift)];
    for (int code = 0; code < scancode_count; ++code) {
        const bool down = key_state[code] & key_bit::down;
        const bool struck = key_state[code] & key_bit::pressed;
        // just_struck marks a real press, as repeats add the pressed bit alone.
        key_state[code] = (down ? key_bit::down : 0) | (struck ? key_bit::pressed | key_bit::just_struck : 0);
        key_repeat_count[code] = !down ? 0 : struck ? 1 : wrapping_add(key_repeat_count[code], 1);
    }
}

void quit_if_requested() {
    const bool emergency_keys = is_down(Key::page_up) && is_down(Key::page_down) && pressed(Key::escape);
    if (close_requested.exchange(false) || termination_requested() || emergency_keys)
        must_quit = true;
    if (must_quit)
        leave_program(exit_code_for_closed_window());
}

void serve_window_keys() {
    // Not pressed(): with key repeat, holding the keys would keep switching the display on and
    // off.
    if (is_down(Key::ctrl) && (keystate(Key::backquote) & key_bit::just_struck))
        show_fps = !show_fps;
    if (is_down(Key::shift) && is_down(Key::digit_1)) {
        if (pressed(Key::right_bracket))
            window_grow(window_size_step);
        if (pressed(Key::left_bracket))
            window_grow(-window_size_step);
        if (pressed(Key::r))
            window_toggle_resizing();
    }
    if (mouse_capture_wanted() && pressed(Key::scroll_lock)) {
        key_forget(Key::scroll_lock);
        suspend_mouse_capture();
    }
}

} // namespace

void pollkeys() {
    read_keys();
    quit_if_requested();
    screenshot_hotkey();
    arrow_repeat.reset();
    serve_window_keys();
}

int keystate(int code, int wait, int rate) {
    const auto key = static_cast<Key>(code);
    // Outside the table, close_request alone has a state: 1 once quitting is due, until it is
    // forgotten.
    if (!valid_index(key_state, code))
        return key == Key::close_request && must_quit;
    int state = key_state[code];
    if (is_arrow(key) && arrow_repeat)
        return state == 0 ? 0 : (state & ~key_bit::pressed) | *arrow_repeat;
    // In 64 bits because the count may wrap to a negative number, from which subtracting the wait
    // could overflow an int.
    const std::int64_t ticks_past_wait =
        std::int64_t{key_repeat_count[code]} - (wait ? wait : key_repeat_wait);
    if (ticks_past_wait < 0)
        return state;
    // A wait of 8 and a rate of 3 give repeats at counts 9, 12 and 15; a rate of 1 gives one at
    // every count from 8.
    if (!is_lock_key(key) && (ticks_past_wait - 1) % (rate ? rate : key_repeat_rate) == 0)
        state |= key_bit::pressed;
    // Stored even when 0: then arrows asked about later in the tick do not repeat either.
    if (is_arrow(key))
        arrow_repeat = state & key_bit::pressed;
    return state;
}

void keyrepeat_configure(int wait, int rate) {
    // At least 1: a wait of 0 could let a key that is up, with count 0, repeat, and a rate of 0
    // would divide by zero.
    key_repeat_wait = max_int(wait, 1);
    key_repeat_rate = max_int(rate, 1);
}

void key_forget(int code) {
    if (code == scancode(Key::close_request)) {
        must_quit = false;
    } else if (valid_index(key_state, code)) {
        key_state[code] = 0;
        key_repeat_count[code] = 1;
    }
}

void reset_keyboard() {
    key_state = {};
    key_repeat_count = {};
    arrow_repeat.reset();
    // close_requested is left alone, so a window closed during start-up still ends the program at
    // the next poll.
    must_quit = false;
}

void requestquit() {
    must_quit = true;
}

void onwindowclose() {
    close_requested = true;
}
