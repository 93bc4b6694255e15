/*
 * Keeps the window's caption, size and limits in globals that other code can read. Later size
 * changes all pass through window_setsize, which holds them at or above the minimum. Setting a
 * size here only records it; the backend is called for captions, polling and permission to resize.
 */
#include "graphics/window.h"

#include "foundation/numbers.h"
#include "graphics/backends/backend_table.h"
#include "graphics/input/polling_thread.h"
#include "graphics/pages.h"

std::string window_title;
int window_w = screen_width;
int window_h = screen_height;
int window_minw = 1;
int window_minh = 1;
bool window_resizable = false;
bool pages_follow_window = false;
bool show_fps = false;

void window_caption_set(std::string_view text) {
    window_title = text;
    window_caption_resend(window_title);
}

void window_caption_resend(std::string_view text) {
    const BackendLock lock;
    // A string_view need not end in a null character, so a temporary string supplies one for the
    // length of the call.
    gfx_backend_procs.gfx_windowtitle(std::string(text).c_str());
}

void window_setminsize(int width, int height) {
    window_resizable = true;
    window_minw = width == -1 ? screen_width : max_int(width, 1);
    window_minh = height == -1 ? screen_height : max_int(height, 1);
    // Setting the current size again raises it to the new minimum: a width of 320 under a minimum
    // of 400 becomes 400.
    window_setsize(window_w, window_h);
}

void window_setsize(int width, int height) {
    window_w = max_int(width, window_minw);
    window_h = max_int(height, window_minh);
}

void window_poll_size() {
    WindowSize size{.width = window_w, .height = window_h};
    if (gfx_backend_procs.gfx_pollwindowsize(&size))
        window_setsize(size.width, size.height);
}

void window_grow(int pixels) {
    // A negative number shrinks the window, down to the minimum at most.
    if (window_resizable)
        window_setsize(window_w + pixels, window_h + pixels);
}

void window_toggle_resizing() {
    window_resizable = !window_resizable;
    gfx_backend_procs.gfx_allowresize(window_resizable);
    pages_follow_window = !pages_follow_window;
    if (!pages_follow_window)
        page_resetsizes();
}
