// The "sdl" backend: a window, keys, mouse and joysticks straight from SDL, all on the main thread.
#pragma once

#include "graphics/page_zoom.h"

struct GfxBackendProcs;

bool gfx_sdl_setprocptrs();

// The rest is shared by the backend's two halves, video and input.

struct SdlWindowSettings {
    Zoom zoom;
    bool windowed = true;
    bool resizable = false;
    bool pointer_visible = true;
    void (*request_close)() = [] {};
};

extern SdlWindowSettings sdl_window;

void gfx_sdl_setwindowed(int windowed);

// The user has dragged the window to this size, in window pixels.
void gfx_sdl_note_resize(int width, int height);

// Shows the pointer if it is wanted; full screen never has one.
void gfx_sdl_update_pointer();

void gfx_sdl_process_events();
void set_sdl_input_procs(GfxBackendProcs& procs);
