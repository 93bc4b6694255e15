// Pictures as plain values, made in code or drawn as text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

struct Artwork {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> pixels; // row by row

    // Outside the picture, pixels read as 0 and cannot be set.
    int at(int x, int y) const;
    void set(int x, int y, int color);
};

Artwork solid_artwork(int w, int h, int color);

// One character for each pixel, whose value is its place in `legend`; a character not there is 0.
Artwork artwork_from_text(std::initializer_list<std::string_view> rows,
                          std::string_view legend = ".123456789abcdef");

// Leaves the canvas as it is where the picture has 0.
void paste(Artwork& canvas, const Artwork& picture, int left, int top);

Artwork mirrored(const Artwork& picture);
