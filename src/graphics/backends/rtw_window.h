// The plain window under the "rtw" backend: a screen of pixels, and a snapshot of keys and mouse.
//
// SDL may be called on the main thread only. There rtw_pump_events() brings the snapshot up to date; the
// functions marked "any thread" touch nothing else.
#pragma once

#include "graphics/input/scancodes.h"
#include "graphics/screen_palette.h"

#include <bitset>
#include <optional>
#include <string>

struct RtwScreenMode {
    int width = 0;
    int height = 0;
    int depth = 8; // 8 or 32
    bool windowed = true;
};

// Opens the window, or changes its mode. Returns the reason for a failure.
std::optional<std::string> rtw_open_screen(const RtwScreenMode& mode);
void rtw_close_screen();

// "8bpp, x11 driver"
std::string rtw_screen_description();

struct RtwPixels {
    std::uint8_t* bytes = nullptr;
    int pitch = 0; // in bytes
};

// Unlocking shows what was drawn.
std::optional<RtwPixels> rtw_lock_screen();
void rtw_unlock_screen();

// For a screen of 8 bits, on which it shows at once.
void rtw_set_palette(const MasterPalette& palette);

// The pointer shows regardless while another window has the focus.
void rtw_show_pointer(bool visible);
void rtw_confine_pointer(bool confined);

// True when the window's close button has been pressed.
bool rtw_pump_events();

// As on a PC keyboard, twin keys share a scancode, and without Num Lock the keypad gives the navigation keys.
struct RtwKeys {
    std::bitset<scancode_count> down;   // now, or at some time since the last sample
    std::bitset<scancode_count> struck; // since the last sample, even if it was down then too
};

// Any thread.
RtwKeys rtw_sample_keys();

// In window pixels.
struct RtwMouse {
    int x = 0;
    int y = 0;
    int wheel = 0;
    int buttons = 0; // Down, or clicked since the last sample.
};

// Any thread. Nothing while the pointer is outside the window.
std::optional<RtwMouse> rtw_sample_mouse();

// Any thread. Samples report the new place at once; the real pointer follows at the next pump.
void rtw_move_pointer(int x, int y);
