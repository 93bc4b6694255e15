/*
 * Holds the palette on the screen and passes it to the graphics backend. masterpal_set() only
 * copies and marks it dirty; flush_screen_palette() sends it later. A fade flushes such a pending
 * change first, then moves screen_palette itself toward the target and sends it after each step.
 */
#include "graphics/screen_palette.h"

#include "foundation/numbers.h"
#include "graphics/backends/backend_table.h"
#include "graphics/frame_timing.h"
#include "graphics/input/polling_thread.h"

static_assert(sizeof(Color) == 4);

MasterPalette master_palette;
MasterPalette screen_palette;

namespace {

constexpr int brightest = 255;
constexpr int fade_steps = 32;
constexpr int fade_step_size = 8;
constexpr int fade_step_ms = 17;

bool screen_palette_dirty = false;

void send_screen_palette() {
    const BackendLock lock;
    gfx_backend_procs.gfx_setpal(screen_palette.data());
    screen_palette_dirty = false;
}

// Moves by at most 8 and lands exactly on the target. The 32 steps cover 256, more than the
// largest difference of 255, so a fade always arrives: from 250 to 0 takes 31 steps of 8 and one
// of 2.
void step_toward(std::uint8_t& component, int target) {
    component += clamp_int(target - component, -fade_step_size, fade_step_size);
}

} // namespace

void masterpal_set(const MasterPalette& palette) {
    screen_palette = palette;
    screen_palette_dirty = true;
}

void flush_screen_palette() {
    if (screen_palette_dirty)
        send_screen_palette();
}

void fade_to_rgb(int red, int green, int blue) {
    MasterPalette target;
    target.fill(
        rgb(clamp_int(red, 0, brightest), clamp_int(green, 0, brightest), clamp_int(blue, 0, brightest)));
    fade_to_masterpal(target);
}

void fade_to_masterpal(const MasterPalette& target) {
    flush_screen_palette();
    for (int step = 0; step < fade_steps; ++step) {
        setwait(fade_step_ms);
        for (int index = 0; index < master_palette_size; ++index) {
            step_toward(screen_palette[index].red, target[index].red);
            step_toward(screen_palette[index].green, target[index].green);
            step_toward(screen_palette[index].blue, target[index].blue);
        }
        send_screen_palette();
        dowait();
    }
    // The caller may be in the middle of a tick, and will end it with dowait().
    setwait(0);
}
