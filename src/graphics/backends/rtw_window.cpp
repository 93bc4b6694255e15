/*
 * Gathers SDL's events and mouse state into one snapshot under a mutex, which other threads may
 * sample, and gives access to the SDL screen for drawing. Each pump drains the event queue into
 * the snapshot, then carries out a pending pointer move and reads the pointer. Sampling takes the
 * remembered presses and clicks out, so each is reported once, while held keys and the wheel count
 * stay. Describing or unlocking the screen needs one that is already open.
 */
#include "graphics/backends/rtw_window.h"

#include "foundation/numbers.h"
#include "graphics/backends/sdl_key_table.h"
#include "graphics/backends/sdl_library.h"

#include <SDL.h>
#include <fmt/core.h>

#include <mutex>
#include <utility>

namespace {

struct Snapshot {
    // The scancode under which each SDL key went down, since Num Lock may change before it comes up.
    std::array<Key, SDLK_LAST> held_as{};

    // Presses are remembered until sampled, because a press and its release can arrive in one pump.
    std::bitset<scancode_count> struck;
    // Kept apart from mouse.buttons, which every pump overwrites with the current state.
    int clicked = 0;

    // The wheel count is a running total: up adds one, down takes one away, and sampling does not
    // reset it.
    RtwMouse mouse;
    bool pointer_inside = false;
    bool move_pending = false;
};

std::mutex snapshot_mutex;
Snapshot snapshot;

// The last wish given to rtw_show_pointer(), kept so that the pump can restore it when the focus
// returns.
bool pointer_visible = true;

// Folds twin keys into one: either Ctrl gives Key::ctrl, and keypad Enter gives Key::enter. With
// Num Lock off, a key in the keypad range gives the scancode that lies keypad_offset below its
// own.
Key pc_key_of(const SDL_keysym& symbol) {
    const Key key = key_of_sdl_symbol(symbol.sym);
    if (in_range_int(scancode(key), scancode(Key::keypad_7), scancode(Key::keypad_period)))
        return symbol.mod & KMOD_NUM ? key : static_cast<Key>(scancode(key) - keypad_offset);
    switch (key) {
    case Key::left_ctrl:
    case Key::right_ctrl:
        return Key::ctrl;
    case Key::left_alt:
    case Key::right_alt:
        return Key::alt;
    case Key::keypad_divide:
        return Key::slash;
    case Key::keypad_enter:
        return Key::enter;
    case Key::print_screen:
        return Key::keypad_multiply;
    case Key::pause:
        return Key::num_lock;
    case Key::f13:
    case Key::f14:
    case Key::f15:
        return Key::none;
    default:
        return key;
    }
}

void record_key(const SDL_KeyboardEvent& event) {
    const Key key = pc_key_of(event.keysym);
    if (key == Key::none)
        return;
    // Num Lock would read as down while its light is on, and its twin Pause would then repeat for ever.
    const bool down = event.state == SDL_PRESSED && event.keysym.sym != SDLK_NUMLOCK;
    const std::lock_guard lock(snapshot_mutex);
    // Indexed by SDL's symbol, not by scancode: with both Ctrl keys held, releasing one clears its
    // own entry and Ctrl still reads as down through the other.
    snapshot.held_as[event.keysym.sym] = down ? key : Key::none;
    if (is_sdl_key_press(event))
        snapshot.struck.set(scancode(key));
}

void record_click(int button) {
    const std::lock_guard lock(snapshot_mutex);
    if (button == SDL_BUTTON_WHEELUP)
        ++snapshot.mouse.wheel;
    else if (button == SDL_BUTTON_WHEELDOWN)
        --snapshot.mouse.wheel;
    else if (in_range_int(button, SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT))
        snapshot.clicked |= convert_sdl_buttons(SDL_BUTTON(button));
}

void record_pointer() {
    const std::lock_guard lock(snapshot_mutex);
    RtwMouse& mouse = snapshot.mouse;
    // The warp must come before the read below, which overwrites the requested place in mouse.x
    // and mouse.y.
    if (std::exchange(snapshot.move_pending, false))
        warp_sdl_pointer(mouse.x, mouse.y);
    mouse.buttons = convert_sdl_buttons(SDL_GetMouseState(&mouse.x, &mouse.y));
    snapshot.pointer_inside = (SDL_GetAppState() & SDL_APPMOUSEFOCUS) != 0;
}

} // namespace

std::optional<std::string> rtw_open_screen(const RtwScreenMode& mode) {
    if (const SdlStart start = start_sdl_video(); !start.started)
        return start.info;
    const Uint32 flags = SDL_SWSURFACE | (mode.windowed ? 0 : SDL_FULLSCREEN);
    if (!SDL_SetVideoMode(mode.width, mode.height, mode.depth, flags))
        return fmt::format("Can't open a {}x{} screen: {}", mode.width, mode.height, SDL_GetError());
    return std::nullopt;
}

void rtw_close_screen() {
    stop_sdl_video();
}

std::string rtw_screen_description() {
    std::array<char, 32> driver{};
    SDL_VideoDriverName(driver.data(), size_of(driver));
    return fmt::format("{}bpp, {} driver", SDL_GetVideoSurface()->format->BitsPerPixel, driver.data());
}

// Nothing when no mode is set or the lock fails. After a success, rtw_unlock_screen() must follow.
std::optional<RtwPixels> rtw_lock_screen() {
    SDL_Surface* screen = SDL_GetVideoSurface();
    if (!screen || SDL_LockSurface(screen) != 0)
        return std::nullopt;
    return RtwPixels{.bytes = static_cast<std::uint8_t*>(screen->pixels), .pitch = screen->pitch};
}

void rtw_unlock_screen() {
    // The lock has to be released before the flip, as SDL must not be asked to show a locked
    // surface.
    SDL_UnlockSurface(SDL_GetVideoSurface());
    SDL_Flip(SDL_GetVideoSurface());
}

void rtw_set_palette(const MasterPalette& palette) {
    if (SDL_Surface* screen = SDL_GetVideoSurface())
        set_sdl_colors(screen, palette);
}

void rtw_show_pointer(bool visible) {
    pointer_visible = visible;
    show_sdl_pointer(visible);
}

void rtw_confine_pointer(bool confined) {
    SDL_WM_GrabInput(confined ? SDL_GRAB_ON : SDL_GRAB_OFF);
}

bool rtw_pump_events() {
    if (!sdl_video_running())
        return false;
    bool close_pressed = false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT)
            close_pressed = true;
        else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
            record_key(event.key);
        else if (event.type == SDL_MOUSEBUTTONDOWN)
            record_click(event.button.button);
        else if (event.type == SDL_ACTIVEEVENT && (event.active.state & SDL_APPINPUTFOCUS))
            show_sdl_pointer(pointer_visible || !event.active.gain);
    // Done once the queue is empty, so that the pointer and buttons are as recent as the last
    // event handled.
    record_pointer();
    return close_pressed;
}

RtwKeys rtw_sample_keys() {
    const std::lock_guard lock(snapshot_mutex);
    RtwKeys keys{.struck = std::exchange(snapshot.struck, {})};
    // Starting from the struck keys makes a key that was tapped between two samples read as down
    // once.
    keys.down = keys.struck;
    for (const Key key : snapshot.held_as)
        keys.down.set(scancode(key));
    // Idle entries of held_as hold Key::none, so the loop has set its bit too.
    keys.down.reset(scancode(Key::none));
    return keys;
}

std::optional<RtwMouse> rtw_sample_mouse() {
    const std::lock_guard lock(snapshot_mutex);
    RtwMouse mouse = snapshot.mouse;
    // Clicks are used up even when the pointer is outside and nothing is returned, so an old click
    // does not turn up later.
    mouse.buttons |= std::exchange(snapshot.clicked, 0);
    return snapshot.pointer_inside ? std::optional(mouse) : std::nullopt;
}

void rtw_move_pointer(int x, int y) {
    const std::lock_guard lock(snapshot_mutex);
    snapshot.mouse.x = x;
    snapshot.mouse.y = y;
    snapshot.move_pending = true;
}
