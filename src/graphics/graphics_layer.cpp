/*
 * Brings graphics and input up and down in a fixed order. The pages, the backend and cleared input
 * state come before the polling thread; closing stops that thread first, then closes the backend,
 * then frees pages, fonts and sprites.
 */
#include "graphics/graphics_layer.h"

#include "foundation/value_stacks.h"
#include "graphics/backends/backend_selection.h"
#include "graphics/backends/backend_table.h"
#include "graphics/font.h"
#include "graphics/frame_rate.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/polling_thread.h"
#include "graphics/pages.h"
#include "graphics/sprite_cache.h"

namespace {

constexpr const char* window_icon = "veldtarn";

bool running = false;

} // namespace

void gfxlayer_init() {
    init_screen_pages();
    gfx_backend_init(onwindowclose, window_icon);
    reset_keyboard();
    reset_polled_input();
    if (current_gfx_backend()->needs_polling_thread)
        start_polling_thread();
    // The polling thread may be running by now, so io_init() is called under the lock.
    const BackendLock lock;
    gfx_backend_procs.io_init();
    restart_frame_rate();
    running = true;
}

void gfxlayer_close() {
    if (!running)
        return;
    // Cleared first, so that a second call made during the teardown returns at once.
    running = false;
    stop_polling_thread();
    gfx_backend_procs.gfx_close();
    gfxlayer_freeall();
}

void gfxlayer_freeall() {
    free_screen_pages();
    for (Font& font : fonts)
        font_release(font);
    sprite_empty_cache();
    stack_destroy();
}

bool gfxlayer_running() {
    return running;
}
