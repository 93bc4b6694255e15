/*
 * Enlarges a page of palette pixels by a whole factor into 8-bit or 32-bit pixels. Both entry
 * points supply a conversion for single pixels and share zoom_page, which enlarges first and then,
 * if asked, smooths the enlarged picture in place.
 */
#include "graphics/page_zoom.h"

#include <algorithm>
#include <cstddef>

namespace {

template <typename Pixel>
struct Target {
    Pixel* pixels;
    // Counted in pixels, not bytes, so the same arithmetic serves both pixel sizes.
    int pitch;

    Pixel* row(int y) const { return pixels + std::ptrdiff_t{y} * pitch; }
};

// With the factor a constant, the compiler widens the stores.
template <int factor, typename Pixel>
void enlarge(const std::uint8_t* source, Target<Pixel> target, int width, int height, auto convert) {
    for (int y = 0; y < height; ++y, source += width) {
        Pixel* row = target.row(y * factor);
        for (std::ptrdiff_t x = 0; x < width; ++x) {
            const Pixel pixel = convert(source[x]);
            for (int copy = 0; copy < factor; ++copy)
                row[x * factor + copy] = pixel;
        }
        // The first row of each block is copied to the others: at factor 3, source row 2 fills
        // target rows 6, 7 and 8. Only width * factor pixels are written, so padding beyond them
        // is untouched.
        for (int copy = 1; copy < factor; ++copy)
            std::copy_n(row, width * factor, target.row(y * factor + copy));
    }
}

// A pixel takes the colour that its two neighbours on a diagonal share. Each row sees the changes made above.
template <typename Pixel>
void smooth(Target<Pixel> target, int width, int height, int row_step) {
    // The outermost rows and columns are left alone, as they lack diagonal neighbours.
    for (int y = 1; y < height - 1; y += row_step) {
        const Pixel* above = target.row(y - 1);
        const Pixel* below = target.row(y + 1);
        Pixel* row = target.row(y);
        // Every pixel is stored, changed or not, so that the loop can be widened.
        for (int x = 1; x < width - 1; ++x) {
            const Pixel other_diagonal = above[x - 1] == below[x + 1] ? above[x - 1] : row[x];
            // If both diagonals match, the one from upper right to lower left wins.
            row[x] = above[x + 1] == below[x - 1] ? above[x + 1] : other_diagonal;
        }
    }
}

template <typename Pixel>
void zoom_page(const std::uint8_t* source, Target<Pixel> target, int width, int height, Zoom zoom,
               auto convert) {
    // Turns the run-time factor into a template constant. A factor outside 1 to 4 writes nothing.
    switch (zoom.factor) {
    case 1:
        enlarge<1>(source, target, width, height, convert);
        break;
    case 2:
        enlarge<2>(source, target, width, height, convert);
        break;
    case 3:
        enlarge<3>(source, target, width, height, convert);
        break;
    case max_zoom:
        enlarge<max_zoom>(source, target, width, height, convert);
        break;
    default:
        break;
    }
    // At factor 2 only odd rows are smoothed, so the rows they compare are still unsmoothed; at
    // factor 3 every inner row is.
    if (zoom.smooth && (zoom.factor == 2 || zoom.factor == 3))
        smooth(target, width * zoom.factor, height * zoom.factor, zoom.factor == 2 ? 2 : 1);
}

} // namespace

void zoom8_to_8(const std::uint8_t* source, std::uint8_t* destination, int width, int height, int pitch,
                Zoom zoom) {
    zoom_page(source, Target<std::uint8_t>{destination, pitch}, width, height, zoom,
              [](std::uint8_t color) { return color; });
}

void zoom8_to_32(const std::uint8_t* source, std::uint32_t* destination, int width, int height, int pitch,
                 Zoom zoom, std::span<const std::uint32_t, 256> palette) {
    // Colours are converted before smoothing, so two palette entries of the same colour count as
    // equal there.
    zoom_page(source, Target<std::uint32_t>{destination, pitch}, width, height, zoom,
              [palette](std::uint8_t color) { return palette[color]; });
}
