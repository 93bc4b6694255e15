// BMP files, and the matching of their colours to a master palette.
#pragma once

#include "foundation/binary_file.h"
#include "graphics/frame.h"
#include "graphics/palette16.h"
#include "graphics/screen_palette.h"

#include <optional>
#include <span>
#include <string_view>

// As the file states them: none has been checked.
struct BmpInfo {
    int width = 0;
    int height = 0;
    int bits = 0; // per pixel
    int compression = 0;
    std::uint32_t pixel_offset = 0;
};

// Nothing when the file is not a BMP file.
std::optional<BmpInfo> bmp_bitdepth(std::string_view file);

// Returns the bits per pixel, or 0 when the file is not a BMP file. Only 4- and 8-bit files have colours.
int bmp_readpalette(std::string_view file, MasterPalette& colors);

// The pixel values of a 4- or 8-bit file. Empty for any other, and for a damaged one.
FrameRef bmp_load_indexed(std::string_view file);

// A 24-bit file in the palette's nearest colours.
FrameRef bmp_load24(std::string_view file, const MasterPalette& palette);

// Takes the 256 colours from a 24-bit picture of 16x16 pixels, in reading order.
bool bmp_loadpalette(std::string_view file, MasterPalette& palette);

// Stores the palette's nearest entry for each colour of the file, from words[position] on: one to a word for
// an 8-bit file, two to a word for a 4-bit one, which an odd position starts in the high byte.
void bmp_palette_to_master(std::string_view file, const MasterPalette& palette, std::span<int> words,
                           int position);

// The first of the nearest colours.
int palette_closestindex(const MasterPalette& palette, int red, int green, int blue);

// Creates the file and leaves it open where the colour table belongs.
File bmp_write_header(std::string_view file, int w, int h, int bits);

// False when the file was not written whole.
bool bmp_save8(std::string_view file, const Frame& frame, const MasterPalette& palette);
bool bmp_save4(std::string_view file, const Frame& frame, const MasterPalette& palette,
               const Palette16& indices);
