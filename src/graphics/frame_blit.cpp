/*
 * Draws Frames onto other Frames and onto pages, plain, enlarged or mirrored. Each way of drawing
 * first cuts the target rectangle down to a box with clip_box(), then passes that box to one of
 * the blit8 loops. The page functions look up the page's Frame and mostly go on through
 * frame_blit_scaled(), which selects the clip of the destination; frame_blit() does not select one
 * itself.
 */
#include "graphics/frame_blit.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "graphics/clip.h"
#include "graphics/pages.h"
#include "graphics/pixel_copy.h"
#include "graphics/sprite_types.h"

#include <algorithm>
#include <functional>

namespace {

// The copying loops want an entry for every pixel value. Those beyond the palette's sixteen stay 0.
const std::uint8_t* remap_table(const Palette16* palette) {
    // One table serves all calls, and the next call with a palette overwrites it, so the pointer
    // is meant for a single blit.
    static std::array<std::uint8_t, 256> table{};
    if (!palette)
        return nullptr;
    std::ranges::copy(palette->col, table.begin());
    return table.data();
}

// Whether any row of one Frame lies on the pixels of the other.
bool share_pixels(const Frame& one, const Frame& other) {
    // One past the last pixel of the last row. The test compares whole stretches of memory, so two
    // views side by side on one page also count as sharing, which costs no more than a copy.
    const auto end_of = [](const Frame& frame) { return frame.row(frame.h - 1) + frame.w; };
    // Unlike a bare <, std::less gives a consistent order even for pointers into different arrays.
    const std::less<const std::uint8_t*> before;
    return before(one.image, end_of(other)) && before(other.image, end_of(one));
}

} // namespace

void frame_blit(const Frame* source, Frame& destination, const Palette16* palette, int x, int y, Blit mode) {
    if (!source)
        return;
    const ClipRect box = clip_box(destination, x, y, source->w, source->h);
    if (box.empty())
        return;
    // Skips what was cut off at the top and left. At x = -3, y = -2 with the box starting at (0,
    // 0) and a pitch of 16, that is 2 * 16 + 3 = 35.
    const int source_offset = (box.top - y) * source->pitch + (box.left - x);
    blit8_masked(*source, destination, remap_table(palette), source_offset, box.left, box.top, box.right,
                 box.bottom, mode == Blit::transparent);
}

void frame_blit_scaled(const Frame* source, const Palette16* palette, int x, int y, int scale, Blit mode,
                       Frame& destination) {
    // Comes before the test for null, so the clip is selected even if nothing gets drawn.
    clip_select(destination);
    if (!source)
        return;
    if (scale == 1) {
        frame_blit(source, destination, palette, x, y, mode);
        return;
    }
    const ClipRect box =
        clip_box(destination, x, y, std::int64_t{scale} * source->w, std::int64_t{scale} * source->h);

    // The second test keeps distances from the corner within an int.
    if (box.empty() || std::max(std::int64_t{box.right} - x, std::int64_t{box.bottom} - y) > int32_max)
        return;
    blit8_scaled(*source, destination, remap_table(palette), x, y, box.left, box.top, box.right, box.bottom,
                 mode == Blit::transparent, scale);
}

void frame_blit_page(const Frame* source, const Palette16* palette, int x, int y, int scale, Blit mode,
                     int page) {
    // A null sprite is logged, while a page without a Frame is passed over silently.
    if (!source)
        debug("trying to draw null frame");
    else if (Frame* destination = page_frame(page))
        frame_blit_scaled(source, palette, x, y, scale, mode, *destination);
}

void frame_blit_mirrored(const Frame* source, const Palette16* palette, int x, int y, Mirror mirror,
                         Blit mode, int page) {
    Frame* destination = page_frame(page);
    if (!source || !destination || !(mirror.horizontal || mirror.vertical)) {
        frame_blit_page(source, palette, x, y, 1, mode, page);
        return;
    }
    // Reading pixels that the copy has already written would smear them.
    if (share_pixels(*source, *destination)) {
        // Nobody else holds the clone, so the flips accept it. If cloning fails, the empty
        // reference reaches frame_blit_page() as null and nothing is drawn.
        FrameRef copy = frame_clone(source);
        if (copy && mirror.horizontal)
            frame_hflip(*copy);
        if (copy && mirror.vertical)
            frame_vflip(*copy);
        frame_blit_page(copy.get(), palette, x, y, 1, mode, page);
        return;
    }
    clip_select(*destination);
    const ClipRect box = clip_box(*destination, x, y, source->w, source->h);
    if (box.empty())
        return;
    // The source pixel that lands on the box's top left corner.
    const int column = mirror.horizontal ? x + source->w - 1 - box.left : box.left - x;
    // A sprite 16 high at y = -3, with its box starting at 0, begins with row -3 + 16 - 1 - 0 = 12
    // when mirrored and with row 3 when not.
    const int row = mirror.vertical ? y + source->h - 1 - box.top : box.top - y;
    blit8_mirrored(*source, *destination, remap_table(palette), row * source->pitch + column, box.left,
                   box.top, box.right, box.bottom, mode == Blit::transparent, mirror);
}

void draw_sprite(const SpritePair& pair, int frame, int x, int y, int page) {
    // A frame number that the sprite lacks gives null, which frame_blit_page() logs and skips.
    frame_blit_page(pair.sprite.at(frame), pair.palette.get(), x, y, 1, Blit::transparent, page);
}
