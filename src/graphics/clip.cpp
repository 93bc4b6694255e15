/*
 * Keeps one clip rectangle and the Frame that it belongs to, as state shared by all callers.
 * Setting, shrinking and resetting end in clip_set, which clamps to the Frame, while clip_restore
 * puts bounds back as they are. Drawing code calls clip_select first and can then cut a box down
 * with clip_box.
 */
#include "graphics/clip.h"

#include "foundation/numbers.h"
#include "graphics/pages.h"

namespace {

// Not owned. clip_forget must clear it when the Frame goes, or clip_set would read a freed Frame.
const Frame* owner = nullptr;
ClipRect clip;

} // namespace

void clip_set(int left, int top, int right, int bottom, const Frame* frame) {
    if (frame)
        owner = frame;
    if (!owner)
        return;
    // Left and top may reach one past the last pixel. On a Frame 320 wide, 400 to 500 becomes 320
    // to 319, which is empty.
    clip = {.left = clamp_int(left, 0, owner->w),
            .top = clamp_int(top, 0, owner->h),
            .right = clamp_int(right, 0, owner->w - 1),
            .bottom = clamp_int(bottom, 0, owner->h - 1)};
}

void clip_setpage(int left, int top, int right, int bottom, int page) {
    if (const Frame* frame = page_frame(page))
        clip_set(left, top, right, bottom, frame);
}

void clip_shrink(int left, int top, int right, int bottom, const Frame& frame) {
    clip_set(max_int(left, clip.left), max_int(top, clip.top), min_int(right, clip.right),
             min_int(bottom, clip.bottom), &frame);
}

void clip_reset(const Frame& frame) {
    clip_set(0, 0, frame.w - 1, frame.h - 1, &frame);
}

void clip_select(const Frame& frame) {
    if (owner != &frame)
        clip_reset(frame);
}

ClipRect clip_save() {
    return clip;
}

void clip_restore(const ClipRect& bounds) {
    clip = bounds;
}

const Frame* clip_frame() {
    return owner;
}

ClipRect clip_box(const Frame& frame, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    // Restored bounds are not clamped, so the Frame's edges are applied again. In 64 bits, x + w -
    // 1 cannot overflow for int arguments.
    const std::int64_t left = max_int64(x, max_int(clip.left, 0));
    const std::int64_t top = max_int64(y, max_int(clip.top, 0));
    const std::int64_t right = min_int64(x + w - 1, min_int(clip.right, frame.w - 1));
    const std::int64_t bottom = min_int64(y + h - 1, min_int(clip.bottom, frame.h - 1));
    if (right < left || bottom < top)
        return {};
    return {.left = static_cast<int>(left),
            .top = static_cast<int>(top),
            .right = static_cast<int>(right),
            .bottom = static_cast<int>(bottom)};
}

void clip_forget(const Frame& frame) {
    if (owner == &frame)
        owner = nullptr;
}
