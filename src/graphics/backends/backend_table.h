// The procedures through which all of the window, keyboard, mouse and joystick is reached.
#pragma once

#include "graphics/screen_palette.h"

#include <cstdint>

// External libraries export these procedures under the same names, so only C types appear: flags are ints,
// and results come back through pointers. Coordinates are in page pixels.

struct WindowState {
    int focused = 0;
    int minimised = 0;
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

constexpr int backend_true = -1;

// The bit of gfx_getversion()'s answer that stands for this table.
constexpr int backend_interface_v1 = 1;

// A slot that a backend leaves alone does nothing.
struct GfxBackendProcs {
    // Nonzero on success. Either way `info` may receive a line for the log.
    int (*gfx_init)(void (*request_close)(), const char* icon, char* info,
                    int info_size) = [](void (*)(), const char*, char*, int) { return 0; };
    void (*gfx_close)() = [] {};
    int (*gfx_getversion)() = [] { return backend_interface_v1; };

    // The rows have no padding.
    void (*gfx_showpage)(const std::uint8_t* pixels, int width, int height) = [](const std::uint8_t*, int,
                                                                                 int) {};
    void (*gfx_setpal)(const Color* palette) = [](const Color*) {};

    // 0 leaves the screenshot to the caller.
    int (*gfx_screenshot)(const char* file) = [](const char*) { return 0; };

    // May come before gfx_init().
    void (*gfx_setwindowed)(int windowed) = [](int) {};
    void (*gfx_windowtitle)(const char* title) = [](const char*) {};
    WindowState* (*gfx_getwindowstate)() = []() -> WindowState* { return nullptr; };

    // Nonzero, with the new size, when the window has been resized since the last call.
    int (*gfx_pollwindowsize)(WindowSize* size) = [](WindowSize*) { return 0; };
    void (*gfx_allowresize)(int allowed) = [](int) {};

    // The number of command-line words used: 0, 1 or 2.
    int (*gfx_setoption)(const char* option, const char* value) = [](const char*, const char*) { return 0; };
    const char* (*gfx_describe_options)() = [] { return ""; };

    void (*io_init)() = [] {};

    // Chances to handle window events: while a key is awaited, and while a tick runs out.
    void (*io_pollkeyevents)() = [] {};
    void (*io_waitprocessing)() = [] {};

    // Writes key_bit::down, and key_bit::pressed since the last call, for every scancode.
    void (*io_keybits)(int* keys) = [](int*) {};

    // Adds key_bit::sampled to the keys that are down. Called on the polling thread.
    void (*io_updatekeys)(int* keys) = [](int*) {};

    // `clicks` are the buttons pressed since the last call; `buttons` includes them.
    void (*io_mousebits)(int* x, int* y, int* wheel, int* buttons, int* clicks) = [](int*, int*, int*, int*,
                                                                                     int*) {};

    // The mouse as it is now. Called on the polling thread too.
    void (*io_getmouse)(int* x, int* y, int* wheel, int* buttons) = [](int*, int*, int*, int*) {};

    void (*io_setmouse)(int x, int y) = [](int, int) {};
    void (*io_setmousevisibility)(int visible) = [](int) {};

    // All four -1 free the pointer.
    void (*io_mouserect)(int x_min, int x_max, int y_min, int y_max) = [](int, int, int, int) {};

    // 0 when there is no such joystick. The axes run from about -100 to 100.
    int (*io_readjoysane)(int joystick, int* buttons, int* x, int* y) = [](int, int*, int*, int*) {
        return 0;
    };
};

extern GfxBackendProcs gfx_backend_procs;
