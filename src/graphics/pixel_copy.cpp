/*
 * Copies 8-bit pixels from Frame to Frame, unscaled, enlarged or mirrored, each with optional
 * remapping and transparency. blit8_masked packs its arguments into Rows and picks a loop by remap
 * table, transparency, width and overlap. Loops that handle several pixels at once read a whole
 * run before writing it, so they are kept for planes that do not overlap. The enlarged and
 * mirrored copies go pixel by pixel.
 */
#include "graphics/pixel_copy.h"

#include "graphics/frame.h"

#include <array>
#include <cstring>
#include <functional>

namespace {

// One copy's rectangle, as the first pixel of each plane.
struct Rows {
    const std::uint8_t* source;
    const std::uint8_t* mask;
    std::uint8_t* destination;
    std::ptrdiff_t source_pitch;
    std::ptrdiff_t destination_pitch;
    int width;
    int height;
};

// Views can share their pixels.
bool planes_overlap(const Rows& rows) {
    const auto end_of = [&](const std::uint8_t* first, std::ptrdiff_t pitch) {
        return first + (rows.height - 1) * pitch + rows.width;
    };
    // std::less orders pointers into unrelated arrays consistently, which a plain < does not
    // promise.
    const std::less<const std::uint8_t*> before;
    return before(rows.source, end_of(rows.destination, rows.destination_pitch)) &&
           before(rows.destination, end_of(rows.source, rows.source_pitch));
}

void for_each_row(Rows rows, auto copy_row) {
    for (std::ptrdiff_t y = 0; y < rows.height; ++y) {
        // The mask advances by the source's pitch, so it must be laid out exactly like the
        // source's pixels.
        copy_row(rows.source + y * rows.source_pitch, rows.mask + y * rows.source_pitch,
                 rows.destination + y * rows.destination_pitch);
    }
}

// Without a branch, which the outlines of sprites would defeat.
std::uint8_t masked(std::uint8_t mask, std::uint8_t pixel, std::uint8_t background) {
    // A mask of 0 gives keep = 0xFF, which passes the background and blanks the pixel; any other
    // mask gives keep = 0 and the reverse.
    const std::uint8_t keep = mask == 0 ? 0xFF : 0;
    return (background & keep) | (pixel & ~keep);
}

// What a run of fixed length becomes, which the compiler turns into a few vector instructions.
template <int length, bool transparent>
std::array<std::uint8_t, length> merged_run(const std::uint8_t* source, const std::uint8_t* mask,
                                            const std::uint8_t* destination) {
    std::array<std::uint8_t, length> run;
    for (int x = 0; x < length; ++x)
        run[x] = transparent ? masked(mask[x], source[x], destination[x]) : source[x];
    return run;
}

// The last run ends with the row, and so may go over some pixels again. It is read before the others are
// written, because reading across a fresh store stalls the processor.
template <int length, bool transparent>
void copy_in_runs(const Rows& rows) {
    // The row must be at least one run long, or `last` turns negative. For 40 pixels in runs of
    // 16, `last` is 24: the loop writes 0 to 15 and 16 to 31, then the last run writes 24 to 39.
    // Pixels 24 to 31 get the same values twice, since both runs were merged from the same source
    // and, without overlap, the same old background.
    const int last = rows.width - length;
    for_each_row(rows, [last](const std::uint8_t* source, const std::uint8_t* mask,
                              std::uint8_t* destination) {
        const auto last_run = merged_run<length, transparent>(source + last, mask + last, destination + last);
        for (int x = 0; x < last; x += length) {
            const auto run = merged_run<length, transparent>(source + x, mask + x, destination + x);
            std::memcpy(destination + x, run.data(), length);
        }
        std::memcpy(destination + last, last_run.data(), length);
    });
}

// The same without a loop, for rows of one to two runs: tiles and most sprites.
template <int length>
void copy_in_two_runs(const Rows& rows) {
    // The width must lie between one run and two. For 20 pixels in runs of 16 the runs cover 0 to
    // 15 and 4 to 19; beyond 32 pixels a gap would stay between them.
    const int last = rows.width - length;
    for_each_row(
        rows, [last](const std::uint8_t* source, const std::uint8_t* mask, std::uint8_t* destination) {
            const auto first_run = merged_run<length, true>(source, mask, destination);
            const auto last_run = merged_run<length, true>(source + last, mask + last, destination + last);
            std::memcpy(destination, first_run.data(), length);
            std::memcpy(destination + last, last_run.data(), length);
        });
}

void copy_opaque(const Rows& rows) {
    constexpr int run = 16;
    constexpr int worth_a_call = 64;
    const int width = rows.width;
    // Below 16 pixels a run would not fit in the row. Those widths, long rows and overlapping
    // planes go to memmove, which copes with overlap within a row.
    if (width >= run && width < worth_a_call && !planes_overlap(rows)) {
        copy_in_runs<run, false>(rows);
        return;
    }
    for_each_row(rows, [width](const std::uint8_t* source, const std::uint8_t*, std::uint8_t* destination) {
        std::memmove(destination, source, width);
    });
}

// Each step picks the run that fits the width once but no more than twice, as copy_in_two_runs
// needs: 4 for widths 4 to 7, 8 for 8 to 15, 16 for 16 to 32. Overlapping planes go one pixel at a
// time.
void copy_transparent(const Rows& rows) {
    if (rows.width < 4 || planes_overlap(rows))
        copy_in_runs<1, true>(rows);
    else if (rows.width < 8)
        copy_in_two_runs<4>(rows);
    else if (rows.width < 16)
        copy_in_two_runs<8>(rows);
    else if (rows.width <= 32)
        copy_in_two_runs<16>(rows);
    else
        copy_in_runs<16, true>(rows);
}

template <bool transparent>
void copy_remapped(const Rows& rows, const std::uint8_t* remap) {
    const int width = rows.width;
    // The mask is tested, not the remapped colour: a pixel whose replacement is 0 is still drawn,
    // and a masked-out one is skipped whatever its replacement.
    for_each_row(rows, [=](const std::uint8_t* source, const std::uint8_t* mask, std::uint8_t* destination) {
        for (int x = 0; x < width; ++x)
            destination[x] =
                transparent ? masked(mask[x], remap[source[x]], destination[x]) : remap[source[x]];
    });
}

const std::uint8_t* mask_plane(const Frame& frame) {
    return frame.mask ? frame.mask : frame.image;
}

} // namespace

void blit8_masked(const Frame& source, Frame& destination, const std::uint8_t* remap, int source_offset,
                  int x1, int y1, int x2, int y2, bool transparent) {
    // An empty rectangle has to stop here, because the overlap test and the run loops count on a
    // width and height of at least 1.
    if (x2 < x1 || y2 < y1)
        return;
    const Rows rows{.source = source.image + source_offset,
                    .mask = mask_plane(source) + source_offset,
                    .destination = destination.row(y1) + x1,
                    .source_pitch = source.pitch,
                    .destination_pitch = destination.pitch,
                    .width = x2 - x1 + 1,
                    .height = y2 - y1 + 1};
    if (remap && transparent)
        copy_remapped<true>(rows, remap);
    else if (remap)
        copy_remapped<false>(rows, remap);
    else if (transparent)
        copy_transparent(rows);
    else
        copy_opaque(rows);
}

void blit8_scaled(const Frame& source, Frame& destination, const std::uint8_t* remap, int x, int y, int x1,
                  int y1, int x2, int y2, bool transparent, int scale) {
    const std::uint8_t* mask = mask_plane(source);
    for (int row = y1; row <= y2; ++row) {
        // Dividing before multiplying by the pitch repeats whole source rows: at scale 3 with y =
        // 10, rows 13 to 15 all read source row 1. Division rounds toward zero, so y1 must not lie
        // above y, nor x1 left of x.
        const std::int64_t source_row = (std::int64_t{row} - y) / scale * source.pitch;
        std::uint8_t* target = destination.row(row);
        for (int column = x1; column <= x2; ++column) {
            const std::int64_t position = source_row + (std::int64_t{column} - x) / scale;
            if (!transparent || mask[position] != 0) {
                const std::uint8_t pixel = source.image[position];
                target[column] = remap ? remap[pixel] : pixel;
            }
        }
    }
}

void blit8_mirrored(const Frame& source, Frame& destination, const std::uint8_t* remap, int source_offset,
                    int x1, int y1, int x2, int y2, bool transparent, Mirror mirror) {
    const std::ptrdiff_t column_step = mirror.horizontal ? -1 : 1;
    const std::ptrdiff_t row_step = mirror.vertical ? -std::ptrdiff_t{source.pitch} : source.pitch;
    const std::uint8_t* mask = mask_plane(source);
    for (int row = y1; row <= y2; ++row) {
        // `source_offset` names the pixel for x1, y1, which under a flip is the far end of the
        // source. For a 16x16 sprite with a pitch of 16, flipped both ways, it is 255: the first
        // row reads 255 down to 240 and the second starts at 239.
        const std::ptrdiff_t first = source_offset + (row - y1) * row_step;
        std::uint8_t* target = destination.row(row);
        for (int column = x1; column <= x2; ++column) {
            const std::ptrdiff_t position = first + (column - x1) * column_step;
            const std::uint8_t pixel = remap ? remap[source.image[position]] : source.image[position];
            target[column] = transparent ? masked(mask[position], pixel, target[column]) : pixel;
        }
    }
}
