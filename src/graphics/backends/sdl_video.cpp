/*
 * Shows 8-bit pages in an SDL window. A page is enlarged into page_surface and blitted from there
 * to the display, so a palette change can redraw the window without a new page. The setters record
 * their values in sdl_window or page_size and then ask for a new screen mode, which fails quietly
 * until gfx_sdl_init has started video. gfx_sdl_setprocptrs puts these functions into the backend
 * table, through which the rest of the program reaches them.
 */
#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "foundation/program_end.h"
#include "graphics/backends/backend_options.h"
#include "graphics/backends/backend_table.h"
#include "graphics/backends/sdl_backend.h"
#include "graphics/backends/sdl_library.h"
#include "graphics/hooks.h"
#include "graphics/pages.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

SdlWindowSettings sdl_window;

namespace {

// With a depth of 0 SDL takes the display's current one, so the blit has to convert from the
// page's 8 bits.
constexpr int displays_own_depth = 0;
constexpr int page_depth = 8;

WindowSize page_size;
// In page pixels, not window pixels. A second resize before the next poll replaces the first.
std::optional<WindowSize> pending_resize;
WindowState window_state;

// The enlarged page, from which the display is redrawn when the palette changes.
SDL_Surface* page_surface = nullptr;
MasterPalette palette;

// A page of 320x200 at zoom 2 needs 640x400. The window and page_surface both take their size from
// here, so that they match.
WindowSize zoomed_page_size() {
    return {.width = page_size.width * sdl_window.zoom.factor,
            .height = page_size.height * sdl_window.zoom.factor};
}

// The null tells gfx_sdl_showpage to make a new surface and gfx_sdl_update_screen that there is
// nothing to draw. Freeing a null surface is harmless in SDL.
void free_page_surface() {
    SDL_FreeSurface(page_surface);
    page_surface = nullptr;
}

// Before the backend has started, settings are only recorded.
bool gfx_sdl_set_screen_mode() {
    if (!sdl_video_running())
        return false;
    // Whether the pointer shows depends on windowed, which may just have changed.
    gfx_sdl_update_pointer();
    const WindowSize size = zoomed_page_size();
    const Uint32 flags =
        (sdl_window.windowed ? 0 : SDL_FULLSCREEN) | (sdl_window.resizable ? SDL_RESIZABLE : 0);
    if (!SDL_SetVideoMode(size.width, size.height, displays_own_depth, flags)) {
        debug("Failed to allocate display");
        return false;
    }
    return true;
}

void gfx_sdl_update_screen() {
    SDL_Surface* display = SDL_GetVideoSurface();
    // Before the first page, and after a zoom change until the next page, there is nothing to
    // redraw.
    if (!display || !page_surface)
        return;
    // The colours must be in place before the blit, which looks the page's pixels up in them.
    set_sdl_colors(page_surface, palette);
    SDL_BlitSurface(page_surface, nullptr, display, nullptr);
    SDL_Flip(display);
    gfx_sdl_process_events();
}

void gfx_sdl_set_zoom(int factor) {
    if (in_range_int(factor, 1, max_zoom) && factor != sdl_window.zoom.factor) {
        sdl_window.zoom.factor = factor;
        // The old surface has the size of the old zoom. The next page makes one that fits.
        free_page_surface();
        gfx_sdl_set_screen_mode();
    }
}

int gfx_sdl_init(void (*request_close)(), const char* /*icon*/, char* info, int info_size) {
    sdl_window.request_close = request_close;
    const SdlStart start = start_sdl_video();
    write_backend_info(start.info, info, info_size);
    page_size = {.width = screen_width, .height = screen_height};
    return start.started && gfx_sdl_set_screen_mode();
}

void gfx_sdl_close() {
    free_page_surface();
    stop_sdl_video();
}

// A failure ends the program, because gfx_sdl_showpage writes through the pointer without a test.
void make_page_surface() {
    const WindowSize size = zoomed_page_size();
    page_surface = SDL_CreateRGBSurface(SDL_SWSURFACE, size.width, size.height, page_depth, 0, 0, 0, 0);
    if (!page_surface) {
        print_line("Failed to allocate page wrapping surface");
        leave_program(EXIT_FAILURE);
    }
}

void gfx_sdl_showpage(const std::uint8_t* pixels, int width, int height) {
    if (width != page_size.width || height != page_size.height) {
        page_size = {.width = width, .height = height};
        gfx_sdl_set_screen_mode();
        free_page_surface();
    }
    if (!page_surface)
        make_page_surface();
    // The surface's pitch is passed along because SDL may pad its rows beyond the width.
    zoom8_to_8(pixels, static_cast<std::uint8_t*>(page_surface->pixels), width, height, page_surface->pitch,
               sdl_window.zoom);
    gfx_sdl_update_screen();
}

// The caller must supply as many colours as a MasterPalette holds. They are kept even when no page
// can be redrawn yet.
void gfx_sdl_setpal(const Color* colors) {
    std::copy_n(colors, palette.size(), palette.begin());
    gfx_sdl_update_screen();
}

void gfx_sdl_windowtitle(const char* title) {
    set_sdl_caption(title);
}

// The result points to one shared object, which the next call overwrites.
WindowState* gfx_sdl_getwindowstate() {
    const Uint8 state = SDL_GetAppState();
    window_state = {.focused = state & SDL_APPINPUTFOCUS ? backend_true : 0,
                    .minimised = state & SDL_APPACTIVE ? 0 : backend_true};
    return &window_state;
}

// Reports a resize once. Without one, the caller's size is left untouched.
int gfx_sdl_pollwindowsize(WindowSize* size) {
    if (!pending_resize)
        return 0;
    *size = *pending_resize;
    pending_resize.reset();
    return backend_true;
}

void gfx_sdl_allowresize(int allowed) {
    sdl_window.resizable = allowed != 0;
    gfx_sdl_set_screen_mode();
}

// Returns how many words the option used, or 0 for an unknown name. A zoom out of range is ignored
// but still counts as used, and smoothing shows from the next page on.
int gfx_sdl_setoption(const char* name, const char* value) {
    const BackendOption option{name, value};
    if (option.is("zoom"))
        gfx_sdl_set_zoom(option.number());
    else if (option.is("smooth"))
        sdl_window.zoom.smooth = option.switches_on();
    else
        return 0;
    return option.words_used();
}

const char* gfx_sdl_describe_options() {
    return "-z -zoom [1|2|3|4]  Scale screen to 1,2,3 or 4x normal size (2x default)\r\n"
           "-s -smooth          Enable smoothing filter for zoom modes (default off)";
}

} // namespace

void gfx_sdl_setwindowed(int windowed) {
    sdl_window.windowed = windowed != 0;
    gfx_sdl_set_screen_mode();
}

void gfx_sdl_note_resize(int width, int height) {
    // At zoom 2 a window of 650x480 becomes a page of 325x240. The lower limit of 1 keeps a tiny
    // window from giving a page without pixels.
    const auto in_page_pixels = [](double length) {
        return max_int(round_to_int(length / sdl_window.zoom.factor), 1);
    };
    if (sdl_window.resizable)
        pending_resize = WindowSize{.width = in_page_pixels(width), .height = in_page_pixels(height)};
}

void gfx_sdl_update_pointer() {
    show_sdl_pointer(sdl_window.windowed && sdl_window.pointer_visible);
}

bool gfx_sdl_setprocptrs() {
    gfx_backend_procs = {.gfx_init = gfx_sdl_init,
                         .gfx_close = gfx_sdl_close,
                         .gfx_showpage = gfx_sdl_showpage,
                         .gfx_setpal = gfx_sdl_setpal,
                         .gfx_setwindowed = gfx_sdl_setwindowed,
                         .gfx_windowtitle = gfx_sdl_windowtitle,
                         .gfx_getwindowstate = gfx_sdl_getwindowstate,
                         .gfx_pollwindowsize = gfx_sdl_pollwindowsize,
                         .gfx_allowresize = gfx_sdl_allowresize,
                         .gfx_setoption = gfx_sdl_setoption,
                         .gfx_describe_options = gfx_sdl_describe_options};
    // This must follow the assignment above, which replaces the whole table and would wipe out the
    // input functions.
    set_sdl_input_procs(gfx_backend_procs);
    return true;
}
