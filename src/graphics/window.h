// The window's caption and size. Sizes are in page pixels, whatever the backend's zoom.
#pragma once

#include <string>
#include <string_view>

extern std::string window_title;

extern int window_w;
extern int window_h;
extern int window_minw;
extern int window_minh;
extern bool window_resizable;

// Whether a page that has been presented is made anew at the window's size.
extern bool pages_follow_window;

// Whether the frame rate is printed on each page presented.
extern bool show_fps;

void window_caption_set(std::string_view text);

// Shows a caption without making it the window_title.
void window_caption_resend(std::string_view text);

// Also makes the window resizable. -1 stands for the screen's own width or height.
void window_setminsize(int width, int height);

void window_setsize(int width, int height);

// Takes over the new size if the user has resized the window.
void window_poll_size();

// What the window keys do: change the size of a resizable window, and switch resizing on or off.
void window_grow(int pixels);
void window_toggle_resizing();
