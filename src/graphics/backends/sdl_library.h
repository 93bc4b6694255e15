// What both built-in backends need of SDL: its start and end, key presses, colours, mouse buttons and
// joysticks.
#pragma once

#include "graphics/screen_palette.h"

#include <optional>
#include <string>
#include <string_view>

struct SDL_KeyboardEvent;
struct SDL_Surface;

struct SdlStart {
    bool started = false;
    std::string info; // SDL's version, or the reason for a failure.
};

SdlStart start_sdl_video();

// SDL as a whole ends once the audio has gone too.
void stop_sdl_video();

bool sdl_video_running();

// Copies as much of the text as fits into gfx_init's buffer.
void write_backend_info(std::string_view text, char* info, int info_size);

void set_sdl_caption(const char* title);

// For a surface of 8 bits. If it is the screen, the window changes at once.
void set_sdl_colors(SDL_Surface* surface, const MasterPalette& palette);

// SDL holds Caps Lock and Num Lock down for as long as their light is on, so the press that puts the light
// out comes as a release: it is a press all the same.
bool is_sdl_key_press(const SDL_KeyboardEvent& event);

void show_sdl_pointer(bool visible);

// Moves the pointer such that the next reading already finds it there.
void warp_sdl_pointer(int x, int y);

// From SDL's button bits to mouse_button bits.
int convert_sdl_buttons(unsigned sdl_buttons);

struct SdlJoystickState {
    int buttons = 0;
    double x = 0; // -100 to just under 100
    double y = 0;
};

// Nothing for a joystick that is absent or cannot be opened.
std::optional<SdlJoystickState> read_sdl_joystick(int number);
