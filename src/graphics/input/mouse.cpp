/*
 * Adds drag tracking and pointer confinement to the backend's plain mouse readings. Drags follow
 * from comparing each reading with the state kept from earlier ones. Confinement goes through
 * confine(), which on a backend with fill_in also keeps the capture state and the rectangle;
 * Scroll Lock, served by pollkeys(), suspends a capture, and the next mouse_read() that sees a
 * click restores it.
 */
#include "graphics/input/mouse.h"

#include "graphics/backends/backend_selection.h"
#include "graphics/backends/backend_table.h"
#include "graphics/input/polling_thread.h"
#include "graphics/window.h"

namespace {

struct Bounds {
    int x_min = -1;
    int x_max = -1;
    int y_min = -1;
    int y_max = -1;

    bool operator==(const Bounds&) const = default;
};

constexpr Bounds no_bounds;

enum class Capture { free, captured, suspended };

Capture capture = Capture::free;
Bounds mouse_capture_rect;

int mouse_drag_button = 0;
int mouse_drag_start_x = 0;
int mouse_drag_start_y = 0;

// A drag begins at the first reading after a click at which the button is still held.
void follow_drag(const MouseReading& mouse) {
    // A fresh click of the dragging button ends the old drag too: the button was let go and
    // pressed again between two readings.
    if (mouse_drag_button && ((mouse_drag_button & mouse.clicks) || !(mouse_drag_button & mouse.buttons)))
        mouse_drag_button = mouse_drag_start_x = mouse_drag_start_y = 0;
    for (const int button : {mouse_button::left, mouse_button::right, mouse_button::middle}) {
        if (mouse_drag_button)
            return;
        if (mouse.clicks & button) {
            // A click at 40, 50 notes the start; the next reading with the button still held
            // begins the drag, with 40, 50 as its start even if the pointer has moved.
            mouse_drag_start_x = mouse.x;
            mouse_drag_start_y = mouse.y;
        } else if (mouse.buttons & button) {
            mouse_drag_button = button;
        }
    }
}

// An external backend has its own way of letting the pointer go.
bool scroll_lock_frees_pointer() {
    return current_gfx_backend() && current_gfx_backend()->fill_in;
}

void confine(const Bounds& bounds) {
    if (scroll_lock_frees_pointer()) {
        if (bounds == no_bounds) {
            capture = Capture::free;
            window_caption_resend(window_title);
        } else {
            capture = Capture::captured;
            mouse_capture_rect = bounds;
            window_caption_resend(window_title + " (ScrlLock to free mouse)");
        }
    }
    const BackendLock lock;
    gfx_backend_procs.io_mouserect(bounds.x_min, bounds.x_max, bounds.y_min, bounds.y_max);
}

} // namespace

bool mouse_present() {
    return true;
}

MouseReading mouse_read() {
    MouseReading mouse;
    {
        // Let go before confine() below, which takes the lock itself.
        const BackendLock lock;
        gfx_backend_procs.io_mousebits(&mouse.x, &mouse.y, &mouse.wheel, &mouse.buttons, &mouse.clicks);
    }
    follow_drag(mouse);
    mouse.dragging = mouse_drag_button;
    mouse.drag_start_x = mouse_drag_start_x;
    mouse.drag_start_y = mouse_drag_start_y;
    if (mouse.clicks && capture == Capture::suspended)
        confine(mouse_capture_rect);
    return mouse;
}

void mouse_warp(int x, int y) {
    gfx_backend_procs.io_setmouse(x, y);
}

void mouse_hide() {
    gfx_backend_procs.io_setmousevisibility(0);
}

void mouse_show() {
    gfx_backend_procs.io_setmousevisibility(backend_true);
    mouse_release();
}

void mouse_confine(int x_min, int x_max, int y_min, int y_max) {
    confine({.x_min = x_min, .x_max = x_max, .y_min = y_min, .y_max = y_max});
}

void mouse_release() {
    confine(no_bounds);
}

bool mouse_capture_wanted() {
    return capture != Capture::free;
}

void suspend_mouse_capture() {
    // This order is needed: releasing sets the state to free. The rectangle is kept for the next
    // click.
    mouse_release();
    capture = Capture::suspended;
}
