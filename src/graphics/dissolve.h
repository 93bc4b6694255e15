// The effects by which a sprite disappears.
#pragma once

#include "graphics/frame.h"

// Games store these numbers. Any other leaves the sprite as it is until the time is up.
enum class Dissolve {
    random_pixels,
    checkerboard,
    diagonal_wipe,
    sink,
    squash,
    melt,
    rising_columns,
    streaks,
    squeeze,
    shrink,
    flicker,
};

// A masked copy of the sprite as it looks after `elapsed` of `total` ticks; later it is invisible.
FrameRef frame_dissolved(const Frame* sprite, int total, int elapsed, Dissolve type);

// In ticks, for a sprite of that many pixels across.
int default_dissolve_time(Dissolve type, int size);
