// Pictures packed into arrays of 16-bit words: the width, the height, then 4-bit pixels column by column,
// four to a word and the first in the highest nibble. Words outside an array read as 0 and are not written.
#pragma once

#include "graphics/frame.h"
#include "graphics/frame_blit.h"
#include "graphics/palette16.h"

#include <span>

FrameRef buffer_to_frame(std::span<const int> words, int start);

// Sixteen bytes, two to a word and the low byte first, from a position counted in bytes.
Palette16 buffer_palette(std::span<const int> words, int position);

void buffer_draw(std::span<const int> words, int start, std::span<const int> palette, int palette_position,
                 int x, int y, int page, int scale, Blit mode);

// At scale 1, 2 and 4.
void buffer_draw1(std::span<const int> words, int start, std::span<const int> palette, int palette_position,
                  int x, int y, int page, Blit mode);
void buffer_draw2(std::span<const int> words, std::span<const int> palette, int palette_position, int x,
                  int y, int page, Blit mode);
void buffer_draw4(std::span<const int> words, std::span<const int> palette, int palette_position, int x,
                  int y, int page, Blit mode);

// Mirrored left to right. When transparent it also leaves out the pixels that the palette makes colour 0.
void buffer_draw_flipped(std::span<const int> words, int start, std::span<const int> palette,
                         int palette_position, int x, int y, int page, Blit mode);

// Packs the low four bits of an area of the page.
void buffer_from_page(std::span<int> words, int start, int x, int y, int w, int h, int page);

// These keep a picture's packed bytes in a page, as a run of pixels from x, y that wraps after column 319.
void buffer_bytes_to_page(std::span<const int> words, int start, int x, int y, int page);
void buffer_bytes_from_page(std::span<int> words, int start, int x, int y, int w, int h, int page);
