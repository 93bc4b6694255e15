// Pictures for people to look at.
#pragma once

#include "graphics/screen_palette.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The file is not compressed.
void write_png_file(const std::string& file, int width, int height,
                    const std::function<Color(int x, int y)>& color_at);

struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels; // row by row

    Color at(int x, int y) const { return pixels.at(y * width + x); }
};

// Reads what write_png_file() wrote; nothing for any other file.
std::optional<PngPicture> read_png_file(const std::string& file);
