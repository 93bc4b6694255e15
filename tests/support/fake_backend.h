// A backend without a window: tests work its keys, mouse and joysticks, and look at what it was shown.
#pragma once

#include "graphics/backends/backend_table.h"
#include "graphics/input/joystick.h"
#include "graphics/input/scancodes.h"
#include "graphics/screen_palette.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

struct ShownPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    int at(int x, int y) const { return pixels.at(y * width + x); }
};

struct FakeBackend {
    // Called once a page has been stored in `picture`.
    std::function<void()> on_page_shown;

    // Called at each pollkeys(), before the keys are read. Waits for a key poll without showing pages.
    std::function<void()> on_keys_polled;

    // Called once a palette has been stored, so at each step of a fade.
    std::function<void()> on_palette_set;

    // What the program has done.
    bool open = false;
    int pages_shown = 0;
    int key_polls = 0;
    ShownPicture picture;
    MasterPalette palette;
    std::string title;
    bool windowed = true;
    bool resizable = false;
    bool pointer_visible = true;
    std::optional<std::array<int, 4>> pointer_bounds; // x min, x max, y min, y max

    // What the program will find.
    std::array<std::optional<JoystickReading>, 8> joysticks;
    std::optional<WindowSize> resized_to;
};

extern FakeBackend fake_backend;

// What the window shows at one moment, to compare one run of a game with another.
struct WindowLook {
    std::vector<std::uint8_t> pixels;
    MasterPalette palette;
    std::string title;

    bool operator==(const WindowLook&) const = default;
};

inline WindowLook window_look() {
    return {fake_backend.picture.pixels, fake_backend.palette, fake_backend.title};
}

// Makes this the backend that gfxlayer_init() will start.
void use_fake_backend();

// For tests below the whole program: the virtual clock, this backend, gfxlayer_init(), and the built-in
// font, palette and interface colours.
void start_fake_graphics();

// As on a real keyboard, Shift, Ctrl and Alt follow their left and right keys. Key::shift means the left one.
void hold_key(Key key);
void release_key(Key key);
void release_all_keys();

// Down for the next poll only.
void tap_key(Key key);

// Taps one key at each coming poll, in turn; Key::none lets a poll go by. For a screen with a loop of its
// own.
void queue_taps(std::initializer_list<Key> keys);

// Buttons are mouse_button values. A confined pointer stays within its bounds.
void move_mouse(int x, int y);
void hold_mouse_button(int button);
void release_mouse_button(int button);
void click_mouse(int button);

// Presses the window's close button.
void close_window();

// Writes the last picture, in the last palette, as a PNG file.
void write_shown_picture(const std::string& file, int zoom = 2);
