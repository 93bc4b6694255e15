/*
 * Supplies the input half of the backend's procedure table, on top of SDL's event queue and its
 * current key and mouse state. gfx_sdl_process_events() pumps SDL, updates the pointer and handles
 * the queued events, which leave struck keys and clicked buttons behind until the game reads them.
 * The pointer is kept in window pixels and converted by the zoom factor on its way to and from the
 * game. While it is confined, the game's pointer and the real one are separate, and the focus
 * handlers bring them back together.
 */
#include "foundation/numbers.h"
#include "graphics/backends/backend_table.h"
#include "graphics/backends/sdl_backend.h"
#include "graphics/backends/sdl_key_table.h"
#include "graphics/backends/sdl_library.h"

#include <SDL.h>

#include <bitset>

namespace {

// In window pixels.
struct Pointer {
    int x = 0;
    int y = 0;
};

// Presses since the last io_sdl_keybits(), which clears them; a key tapped and released between
// two reads is still seen.
std::bitset<scancode_count> struck_keys;
unsigned clicked_buttons = 0; // SDL's bits

// The pointer that the game sees. While it is confined it only follows the real pointer's motion, and the
// real one is kept near the middle so that it never leaves the window.
Pointer virtual_pointer;
// Where the real pointer was at the last update, or where it was just warped to. The next motion
// is measured from here, so whoever warps a confined pointer towards the middle must set this as
// well.
Pointer last_real_pointer;
bool confined = false;
Pointer confinement_min;
Pointer confinement_max;

bool has_input_focus() {
    return (SDL_GetAppState() & SDL_APPINPUTFOCUS) != 0;
}

// The position as of the last pump, not a fresh query of the system.
Pointer real_pointer() {
    Pointer pointer;
    SDL_GetMouseState(&pointer.x, &pointer.y);
    return pointer;
}

void warp_real_pointer(Pointer target) {
    warp_sdl_pointer(target.x, target.y);
}

Pointer display_center() {
    const SDL_Surface* display = SDL_GetVideoSurface();
    return display ? Pointer{display->w / 2, display->h / 2} : Pointer{};
}

// On a display 640 wide, x counts as near from 240 to 400. Without a display everything does, so
// that no warp is tried.
bool near_display_center(Pointer pointer) {
    const auto in_middle_quarter = [](int position, int length) {
        return in_range_int(position, length * 3 / 8, length * 5 / 8);
    };
    const SDL_Surface* display = SDL_GetVideoSurface();
    return !display || (in_middle_quarter(pointer.x, display->w) && in_middle_quarter(pointer.y, display->h));
}

void update_mouse() {
    if (!has_input_focus())
        return;
    const Pointer real = real_pointer();
    if (!confined) {
        virtual_pointer = real;
        return;
    }
    // Only the difference counts: if the real pointer went from 320 to 330, the game's pointer
    // moves 10 to the right, then stops at the limits.
    virtual_pointer = {
        clamp_int(virtual_pointer.x + real.x - last_real_pointer.x, confinement_min.x, confinement_max.x),
        clamp_int(virtual_pointer.y + real.y - last_real_pointer.y, confinement_min.y, confinement_max.y)};
    last_real_pointer = real;
    if (!near_display_center(real)) {
        // Setting this to the target keeps the jump itself from counting as motion by the user.
        last_real_pointer = display_center();
        warp_real_pointer(last_real_pointer);
    }
}

void handle_key_press(const SDL_keysym& key) {
    if (key.mod & KMOD_ALT) {
        if (key.sym == SDLK_RETURN)
            gfx_sdl_setwindowed(!sdl_window.windowed);
        else if (key.sym == SDLK_F4)
            sdl_window.request_close();
    }
    // Alt+Enter and Alt+F4 reach this too, so the game also sees those keys as struck.
    if (const Key struck = key_of_sdl_symbol(key.sym); struck != Key::none)
        struck_keys.set(scancode(struck));
}

void handle_focus_gain() {
    gfx_sdl_update_pointer();
    if (confined) {
        // The real pointer may have gone anywhere in the meantime. Starting both from its present
        // place avoids a jump by the distance it covered.
        virtual_pointer = real_pointer();
        last_real_pointer = virtual_pointer;
    }
}

void handle_focus_loss() {
    show_sdl_pointer(true);
    // The real pointer has been hovering near the middle; this puts it where the user saw the
    // game's pointer.
    if (confined)
        warp_real_pointer(virtual_pointer);
}

void handle_event(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        sdl_window.request_close();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (is_sdl_key_press(event.key))
            handle_key_press(event.key.keysym);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (in_range_int(event.button.button, SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT))
            clicked_buttons |= SDL_BUTTON(event.button.button);
        break;
    case SDL_ACTIVEEVENT:
        if (event.active.state & SDL_APPINPUTFOCUS)
            event.active.gain ? handle_focus_gain() : handle_focus_loss();
        break;
    case SDL_VIDEORESIZE:
        gfx_sdl_note_resize(event.resize.w, event.resize.h);
        break;
    default:
        break;
    }
}

// Nothing else is drawn while a key is awaited, so this also repairs the window.
void io_sdl_pollkeyevents() {
    if (SDL_Surface* display = SDL_GetVideoSurface())
        SDL_Flip(display);
    gfx_sdl_process_events();
}

void io_sdl_waitprocessing() {
    gfx_sdl_process_events();
}

// The array needs scancode_count entries, all of which are overwritten. Each combines a press
// since the last read with whether the key is down now.
void io_sdl_keybits(int* keys) {
    for (int code = 0; code < scancode_count; ++code)
        keys[code] = struck_keys[code] ? key_bit::pressed : 0;
    struck_keys.reset();

    int symbol_count = 0;
    const Uint8* symbol_down = SDL_GetKeyState(&symbol_count);
    for (int symbol = 0; symbol < symbol_count; ++symbol)
        if (symbol_down[symbol] && key_of_sdl_symbol(symbol) != Key::none)
            keys[scancode(key_of_sdl_symbol(symbol))] |= key_bit::down;
    // The keys without a side are derived last, from the finished entries of both sides, so they
    // carry the pressed bit as well as the down bit.
    keys[scancode(Key::shift)] = keys[scancode(Key::left_shift)] | keys[scancode(Key::right_shift)];
    keys[scancode(Key::alt)] = keys[scancode(Key::left_alt)] | keys[scancode(Key::right_alt)];
    keys[scancode(Key::ctrl)] = keys[scancode(Key::left_ctrl)] | keys[scancode(Key::right_ctrl)];
}

// Converts to game pixels by whole division: at zoom 2, window pixel 101 becomes 50. A click since
// the last read counts among the buttons even if it is already over. The wheel is reported as
// zero.
void io_sdl_mousebits(int* x, int* y, int* wheel, int* buttons, int* clicks) {
    update_mouse();
    *x = virtual_pointer.x / sdl_window.zoom.factor;
    *y = virtual_pointer.y / sdl_window.zoom.factor;
    *wheel = 0;
    *buttons = convert_sdl_buttons(clicked_buttons | SDL_GetMouseState(nullptr, nullptr));
    *clicks = convert_sdl_buttons(clicked_buttons);
    clicked_buttons = 0;
}

// While confined, just the game's pointer moves, and the next update holds it to the limits.
// Otherwise the real pointer is moved, but not while another window has the focus.
void io_sdl_setmouse(int x, int y) {
    const Pointer target{x * sdl_window.zoom.factor, y * sdl_window.zoom.factor};
    if (confined)
        virtual_pointer = target;
    else if (has_input_focus())
        warp_real_pointer(target);
}

void io_sdl_setmousevisibility(int visible) {
    sdl_window.pointer_visible = visible != 0;
    gfx_sdl_update_pointer();
}

// A first x_min of 0 or more starts the confinement, and -1 ends it. Further rectangles during
// confinement merely change the limits.
void io_sdl_mouserect(int x_min, int x_max, int y_min, int y_max) {
    if (!confined && x_min >= 0) {
        confined = true;
        virtual_pointer = real_pointer();
        // If the warp is skipped for lack of focus, handle_focus_gain() later replaces this and
        // the game's pointer with the real position.
        last_real_pointer = display_center();
        if (has_input_focus())
            warp_real_pointer(last_real_pointer);
    } else if (confined && x_min == -1) {
        confined = false;
        warp_real_pointer(virtual_pointer);
    }
    const int zoom = sdl_window.zoom.factor;
    confinement_min = {x_min * zoom, y_min * zoom};
    // The last window pixel of the last game pixel: at zoom 2, an x_max of 319 gives 639.
    confinement_max = {(x_max + 1) * zoom - 1, (y_max + 1) * zoom - 1};
}

// Returns 1 on success. On 0 the outputs are left untouched.
int io_sdl_readjoysane(int joystick, int* buttons, int* x, int* y) {
    const std::optional<SdlJoystickState> state = read_sdl_joystick(joystick);
    if (!state)
        return 0;
    *buttons = state->buttons;
    *x = round_to_int(state->x);
    *y = round_to_int(state->y);
    return 1;
}

} // namespace

void gfx_sdl_process_events() {
    if (!sdl_video_running())
        return;
    SDL_PumpEvents();
    // Runs before the events, so that a focus change among them has the final word on the
    // pointer's place.
    update_mouse();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_ALLEVENTS) > 0)
        handle_event(event);
}

void set_sdl_input_procs(GfxBackendProcs& procs) {
    procs.io_pollkeyevents = io_sdl_pollkeyevents;
    procs.io_waitprocessing = io_sdl_waitprocessing;
    procs.io_keybits = io_sdl_keybits;
    procs.io_mousebits = io_sdl_mousebits;
    procs.io_setmouse = io_sdl_setmouse;
    procs.io_setmousevisibility = io_sdl_setmousevisibility;
    procs.io_mouserect = io_sdl_mouserect;
    procs.io_readjoysane = io_sdl_readjoysane;
}
