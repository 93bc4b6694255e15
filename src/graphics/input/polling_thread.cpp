#include "graphics/input/polling_thread.h"

#include "foundation/clock.h"
#include "graphics/backends/backend_table.h"
#include "graphics/input/scancodes.h"

#include <array>
#include <thread>

namespace {

constexpr int sampling_interval_ms = 25;

// Guards the backend, and the three values below.
std::mutex backend_semaphore;
std::array<int, scancode_count> thread_keys;
int thread_last_buttons = 0;
int thread_clicks = 0;

// Made on first use, so that at exit it is joined before the backend that it calls is destroyed.
std::jthread& polling_thread() {
    static std::jthread thread;
    return thread;
}

void sample_keys() {
    gfx_backend_procs.io_updatekeys(thread_keys.data());
    for (int& key : thread_keys) {
        const bool down = key & key_bit::sampled;
        const bool pressed = (key & key_bit::pressed) || (down && !(key & key_bit::down));
        key = (down ? key_bit::down : 0) | (pressed ? key_bit::pressed : 0);
    }
}

void note_buttons(int buttons) {
    thread_clicks |= buttons & ~thread_last_buttons;
    thread_last_buttons = buttons;
}

void sample_input() {
    const std::lock_guard lock(backend_semaphore);
    sample_keys();
    int unused = 0;
    int buttons = 0;
    gfx_backend_procs.io_getmouse(&unused, &unused, &unused, &buttons);
    note_buttons(buttons);
}

void input_sampler_thread(const std::stop_token& polling_stop) {
    while (!polling_stop.stop_requested()) {
        sample_input();
        sleep_milliseconds(sampling_interval_ms);
    }
}

} // namespace

// With no thread to keep out nothing is locked, so other backends may end the program from inside a call.
BackendLock::BackendLock() {
    if (polling_thread().joinable())
        lock_ = std::unique_lock(backend_semaphore);
}

void reset_polled_input() {
    const BackendLock lock;
    thread_keys = {};
    thread_last_buttons = 0;
    thread_clicks = 0;
}

void start_polling_thread() {
    polling_thread() = std::jthread(input_sampler_thread);
}

void stop_polling_thread() {
    polling_thread() = {};
}

void keybits_fromthread(int* keys) {
    for (int code = 0; code < scancode_count; ++code) {
        keys[code] = thread_keys[code];
        thread_keys[code] &= key_bit::down;
    }
}

void mousebits_fromthread(int* x, int* y, int* wheel, int* buttons, int* clicks) {
    gfx_backend_procs.io_getmouse(x, y, wheel, buttons);
    note_buttons(*buttons);
    *clicks = thread_clicks;
    *buttons |= thread_clicks;
    thread_clicks = 0;
}
