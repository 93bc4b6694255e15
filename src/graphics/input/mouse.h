// The mouse, in page coordinates: clicks, drags, and keeping the pointer inside a rectangle.
#pragma once

namespace mouse_button {
constexpr int left = 1;
constexpr int right = 2;
constexpr int middle = 4;
} // namespace mouse_button

struct MouseReading {
    int x = 0;
    int y = 0;
    int clicks = 0;  // The buttons pressed since the last reading.
    int buttons = 0; // The buttons held, and those in `clicks`.
    int wheel = 0;
    int dragging = 0; // The button being dragged with, or 0.
    int drag_start_x = 0;
    int drag_start_y = 0;
};

// A mouse is taken for granted.
bool mouse_present();

MouseReading mouse_read();
void mouse_warp(int x, int y);

void mouse_hide();

// Also frees a confined pointer.
void mouse_show();

// The bounds include their edges. All four -1 free the pointer, as mouse_release() does.
void mouse_confine(int x_min, int x_max, int y_min, int y_max);
void mouse_release();

// The player's way out of a confinement that the game still wants; the next click brings it back.
bool mouse_capture_wanted();
void suspend_mouse_capture();
