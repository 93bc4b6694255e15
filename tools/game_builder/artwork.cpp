/*
 * Makes pictures from a plain fill or from text, and pastes or mirrors them. Pixel access goes
 * through at() and set(), whose bounds checks do all the clipping.
 */
#include "game_builder/artwork.h"

#include "foundation/numbers.h"

// x is checked by itself because x == w would otherwise read the start of the next row.
int Artwork::at(int x, int y) const {
    return x >= 0 && x < w && y >= 0 && y < h ? pixels[y * w + x] : 0;
}

void Artwork::set(int x, int y, int color) {
    if (x >= 0 && x < w && y >= 0 && y < h)
        pixels[y * w + x] = color;
}

Artwork solid_artwork(int w, int h, int color) {
    return {w, h, std::vector<std::uint8_t>(w * h, color)};
}

// The longest row sets the width, and shorter rows end in 0: "12" over "3" gives 1, 2, 3, 0.
Artwork artwork_from_text(std::initializer_list<std::string_view> rows, std::string_view legend) {
    int width = 0;
    for (const std::string_view row : rows)
        width = max_int(width, size_of(row));

    Artwork picture = solid_artwork(width, size_of(rows), 0);
    int y = 0;
    for (const std::string_view row : rows) {
        for (int x = 0; x < size_of(row); ++x)
            if (const auto color = legend.find(row[x]); color != std::string_view::npos)
                picture.set(x, y, static_cast<int>(color));
        ++y;
    }
    return picture;
}

void paste(Artwork& canvas, const Artwork& picture, int left, int top) {
    for (int y = 0; y < picture.h; ++y)
        for (int x = 0; x < picture.w; ++x)
            if (const int color = picture.at(x, y); color != 0)
                canvas.set(left + x, top + y, color);
}

// Reads from the original, since the copy's left half is overwritten first.
Artwork mirrored(const Artwork& picture) {
    Artwork result = picture;
    for (int y = 0; y < picture.h; ++y)
        for (int x = 0; x < picture.w; ++x)
            result.set(x, y, picture.at(picture.w - 1 - x, y));
    return result;
}
