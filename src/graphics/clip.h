// The one clip rectangle. It belongs to one Frame at a time, and drawing on another Frame resets it to the
// whole of that one.
#pragma once

#include "graphics/frame.h"

#include <cstdint>

// All four bounds are inclusive.
struct ClipRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool empty() const { return right < left || bottom < top; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool operator==(const ClipRect&) const = default;
};

// The bounds are clamped to the Frame, so a rectangle above and left of it still covers pixel 0, 0.
// A null Frame means the one that has the rectangle now.
void clip_set(int left, int top, int right, int bottom, const Frame* frame = nullptr);
void clip_setpage(int left, int top, int right, int bottom, int page);

// Gives the rectangle to the Frame and intersects it with the bounds.
void clip_shrink(int left, int top, int right, int bottom, const Frame& frame);

// The whole of the Frame.
void clip_reset(const Frame& frame);

// What every drawing operation does first: clip_reset(), unless the rectangle is this Frame's already.
void clip_select(const Frame& frame);

ClipRect clip_save();
void clip_restore(const ClipRect& bounds);

// The Frame that has the rectangle, or null.
const Frame* clip_frame();

// The part of a w x h box at x, y that lies inside both the rectangle and the Frame.
ClipRect clip_box(const Frame& frame, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);

// Called when a Frame is freed.
void clip_forget(const Frame& frame);
