/*
 * Holds what the SDL backends share: starting and stopping the library, and small conversions
 * between SDL's forms and the game's. Starting copes with SDL being wholly off, or running without
 * video; stopping shuts the whole library down when no other subsystem is left. Joysticks are
 * opened when first read and stay open until the video is stopped.
 */
#include "graphics/backends/sdl_library.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "foundation/os_services.h"
#include "graphics/input/mouse.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace {

// The buttons are packed into 32 bits, and a shift by 32 or more would be undefined.
constexpr int most_joystick_buttons = 32;
// Brings SDL's axis range to about -100 to 100: -32768 gives -100, and 16384 gives 50.
constexpr double axis_scale = 100.0 / 32768;

// Opened on first use.
std::array<SDL_Joystick*, 8> joysticks;

SdlStart start_sdl() {
    const SDL_version* version = SDL_Linked_Version();
    const std::string name = fmt::format("SDL {}.{}.{}", version->major, version->minor, version->patch);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0)
        return {.info = fmt::format("Can't start SDL (video): {}\r\n{}", SDL_GetError(), name)};
    return {.started = true, .info = fmt::format("{} ({} joysticks)", name, SDL_NumJoysticks())};
}

// Null for a number outside the array or beyond the joysticks present. A failed opening is logged
// and tried again at the next call.
SDL_Joystick* open_joystick(int number) {
    if (!valid_index(joysticks, number) || number >= SDL_NumJoysticks())
        return nullptr;
    if (!joysticks[number])
        joysticks[number] = SDL_JoystickOpen(number);
    if (!joysticks[number])
        debug("Couldn't open joystick {}: {}", number, SDL_GetError());
    return joysticks[number];
}

} // namespace

SdlStart start_sdl_video() {
    set_environment_value("SDL_VIDEO_CENTERED", "1");
    // is_sdl_key_press() counts on SDL's usual way with the lock keys, which a user may have switched off for
    // other programs.
    set_environment_value("SDL_DISABLE_LOCK_KEYS", "0");
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        return start_sdl();
    if (!sdl_video_running() && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return {.info = fmt::format("Can't start SDL video subsys: {}\r\n", SDL_GetError())};
    return {.started = true};
}

void stop_sdl_video() {
    if (!sdl_video_running())
        return;
    for (SDL_Joystick*& joystick : joysticks) {
        if (joystick) {
            SDL_JoystickClose(joystick);
            // Cleared so that a later read opens the joystick afresh instead of using a closed
            // handle.
            joystick = nullptr;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

bool sdl_video_running() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// Cuts the text to fit and always ends it when there is room at all: "window" with a size of 5
// becomes "wind". A size of zero or less writes nothing.
void write_backend_info(std::string_view text, char* info, int info_size) {
    if (info_size > 0)
        info[text.copy(info, info_size - 1)] = '\0';
}

void set_sdl_caption(const char* title) {
    if (sdl_video_running())
        SDL_WM_SetCaption(title, title);
}

void set_sdl_colors(SDL_Surface* surface, const MasterPalette& palette) {
    std::array<SDL_Color, master_palette_size> colors;
    std::ranges::transform(palette, colors.begin(), [](Color color) {
        return SDL_Color{.r = color.red, .g = color.green, .b = color.blue};
    });
    SDL_SetColors(surface, colors.data(), 0, size_of(colors));
}

// SDL sends a press when a lock key's light goes on and a release when it goes off, so for those
// keys either event means that the user pressed the key.
bool is_sdl_key_press(const SDL_KeyboardEvent& event) {
    return event.state == SDL_PRESSED || event.keysym.sym == SDLK_CAPSLOCK ||
           event.keysym.sym == SDLK_NUMLOCK;
}

void show_sdl_pointer(bool visible) {
    if (sdl_video_running())
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void warp_sdl_pointer(int x, int y) {
    if (const SDL_Surface* display = SDL_GetVideoSurface()) {
        // SDL takes unsigned coordinates, so a negative one would wrap round to a large value.
        SDL_WarpMouse(clamp_int(x, 0, display->w - 1), clamp_int(y, 0, display->h - 1));
        // Lets SDL's mouse state catch up with the warp, since callers go on to read it or measure
        // motion from it. The pumped events stay queued.
        SDL_PumpEvents();
    }
}

// The bits are ordered differently: SDL's middle button lies between left and right. Wheel bits
// are dropped.
int convert_sdl_buttons(unsigned sdl_buttons) {
    return (sdl_buttons & SDL_BUTTON_LMASK ? mouse_button::left : 0) |
           (sdl_buttons & SDL_BUTTON_RMASK ? mouse_button::right : 0) |
           (sdl_buttons & SDL_BUTTON_MMASK ? mouse_button::middle : 0);
}

std::optional<SdlJoystickState> read_sdl_joystick(int number) {
    SDL_Joystick* joystick = open_joystick(number);
    if (!joystick)
        return std::nullopt;
    SDL_JoystickUpdate();
    unsigned buttons = 0;
    for (int button = 0; button < min_int(SDL_JoystickNumButtons(joystick), most_joystick_buttons); ++button)
        if (SDL_JoystickGetButton(joystick, button))
            buttons |= 1U << button;
    return SdlJoystickState{.buttons = static_cast<int>(buttons),
                            .x = SDL_JoystickGetAxis(joystick, 0) * axis_scale,
                            .y = SDL_JoystickGetAxis(joystick, 1) * axis_scale};
}
