/*
 * Reads and sets single pixels, fills and outlines rectangles, dithers them and replaces colours.
 * Functions that take a page number look up its Frame and pass it on to the ones that take a
 * Frame. Rectangles are first given a non-negative size and then cut to the clip rectangle by
 * visible_part, which selects the Frame for clipping on the way.
 */
#include "graphics/primitives.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "graphics/clip.h"
#include "graphics/pages.h"

#include <algorithm>
#include <array>

namespace {

// A rectangle whose size is not negative, in numbers wide enough for any arithmetic on it.
struct Box {
    std::int64_t x;
    std::int64_t y;
    std::int64_t w;
    std::int64_t h;
};

// x = 10 with w = -3 becomes x = 8 with w = 3, that is columns 8, 9 and 10. Taking 64-bit values
// keeps the negation from overflowing even for the lowest int.
Box normalised(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    return {.x = w < 0 ? x + w + 1 : x, .y = h < 0 ? y + h + 1 : y, .w = w < 0 ? -w : w, .h = h < 0 ? -h : h};
}

ClipRect visible_part(const Frame& frame, const Box& box) {
    clip_select(frame);
    return clip_box(frame, box.x, box.y, box.w, box.h);
}

bool is_visible(const Frame& frame, int x, int y) {
    return !visible_part(frame, {.x = x, .y = y, .w = 1, .h = 1}).empty();
}

void fill_box(Frame& frame, const Box& box, int color) {
    const ClipRect part = visible_part(frame, box);
    for (int y = part.top; y <= part.bottom; ++y)
        std::fill_n(frame.row(y) + part.left, part.width(), static_cast<std::uint8_t>(color));
}

constexpr int full_cover = 100;

// How far the pattern moves from row to row so that it shows no stripes. The upper half of the percentages
// mirrors the lower.
int dither_row_step(int percent) {
    constexpr std::array<int, full_cover / 2 + 1> steps{50, 46, 42, 38, 38, 40, 41, 39, 26, 38, 30, 36, 42,
                                                        31, 39, 38, 41, 26, 27, 28, 40, 35, 35, 31, 39, 50,
                                                        41, 30, 29, 28, 45, 37, 24, 43, 23, 42, 21, 28, 11,
                                                        16, 20, 22, 18, 17, 19, 32, 17, 16, 15, 14, 50};
    // 30 and 70 percent share entry 30. The percentage must lie between 0 and 100 to stay inside
    // the table, which the clamp in frame_ditherrect sees to.
    return steps[min_int(percent, full_cover - percent)];
}

} // namespace

void frame_putpixel(Frame& frame, int x, int y, int color) {
    if (frame.contains(x, y))
        frame.row(y)[x] = static_cast<std::uint8_t>(color);
}

int frame_readpixel(const Frame& frame, int x, int y) {
    return frame.contains(x, y) ? frame.row(y)[x] : 0;
}

void page_putpixel(int x, int y, int color, int page) {
    if (Frame* frame = page_frame(page); frame && is_visible(*frame, x, y))
        frame_putpixel(*frame, x, y, color);
}

int readpixel(int x, int y, int page) {
    // Reading heeds the clip rectangle as well. A missing page and a clipped pixel both end in the
    // log and give 0, which a caller cannot tell from colour 0.
    if (const Frame* frame = page_frame(page); frame && is_visible(*frame, x, y))
        return frame_readpixel(*frame, x, y);
    debug("attempt to readpixel off-screen {},{} on page {}", x, y, page);
    return 0;
}

void rectangle(Frame* frame, int x, int y, int w, int h, int color) {
    if (frame)
        fill_box(*frame, normalised(x, y, w, h), color);
    else
        debug("rectangle null ptr");
}

void page_rectangle(int x, int y, int w, int h, int color, int page) {
    rectangle(page_frame(page), x, y, w, h, color);
}

void frame_outlinebox(Frame& frame, int x, int y, int w, int h, int color, int thickness) {
    const Box box = normalised(x, y, w, h);
    // A band is never thicker than the box. With thickness 5 on a box 3 high, band_h is 3 and the
    // lower band starts at the box's top; unlimited, it would start 2 rows above it. The corners
    // are filled twice, in the same colour.
    const std::int64_t band_w = min_int64(thickness, box.w);
    const std::int64_t band_h = min_int64(thickness, box.h);
    fill_box(frame, {.x = box.x, .y = box.y, .w = box.w, .h = band_h}, color);
    fill_box(frame, {.x = box.x, .y = box.y + box.h - band_h, .w = box.w, .h = band_h}, color);
    fill_box(frame, {.x = box.x, .y = box.y, .w = band_w, .h = box.h}, color);
    fill_box(frame, {.x = box.x + box.w - band_w, .y = box.y, .w = band_w, .h = box.h}, color);
}

void page_outlinebox(int x, int y, int w, int h, int color, int thickness, int page) {
    if (Frame* frame = page_frame(page))
        frame_outlinebox(*frame, x, y, w, h, color, thickness);
}

void frame_ditherrect(Frame& frame, int x, int y, int w, int h, int color, int percent) {
    // 0 percent or less is drawn as 1 percent, not skipped.
    percent = clamp_int(percent, 1, full_cover);
    const int row_step = dither_row_step(percent);
    const Box box = normalised(x, y, w, h);
    const ClipRect part = visible_part(frame, box);

    // The phase counts from the box's own corner, so that clipping does not shift the pattern.
    for (int row = part.top; row <= part.bottom; ++row) {
        // `cover` gathers the percentage from column to column, and a pixel is set whenever it
        // reaches 100. At 50 percent the row step is 50: the first row starts at 50 and sets
        // columns 0, 2, 4, the second starts at 0 and sets 1, 3, 5, which makes a checkerboard.
        // `cover` is below 100 before each addition, so one subtraction is enough, and 100 percent
        // sets every pixel.
        int cover = floor_mod((part.left - box.x) * percent + (row - box.y + 1) * row_step, full_cover);
        std::uint8_t* pixels = frame.row(row);
        for (int column = part.left; column <= part.right; ++column) {
            cover += percent;
            if (cover >= full_cover) {
                pixels[column] = static_cast<std::uint8_t>(color);
                cover -= full_cover;
            }
        }
    }
}

void page_ditherrect(int x, int y, int w, int h, int color, int page, int percent) {
    if (Frame* frame = page_frame(page))
        frame_ditherrect(*frame, x, y, w, h, color, percent);
}

void frame_recolor(Frame& frame, int from, int to, int x, int y, int w, int h) {
    // Without this case four -1s would normalise to the single pixel at -1, -1, outside the Frame.
    const bool everywhere = x == -1 && y == -1 && w == -1 && h == -1;
    const ClipRect part =
        visible_part(frame, everywhere ? normalised(0, 0, frame.w, frame.h) : normalised(x, y, w, h));
    for (int row = part.top; row <= part.bottom; ++row)
        std::replace(frame.row(row) + part.left, frame.row(row) + part.right + 1,
                     static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to));
}
