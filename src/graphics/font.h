// Fonts of 256 glyphs in up to two layers, and the three that the program keeps.
#pragma once

#include "graphics/frame.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

constexpr int font_characters = 256;

// The width and height of every character of a game's font.
constexpr int glyph_size = 8;

// A game's font as it is stored: for each character eight columns of one byte, top row in bit 0, two
// columns to a word.
constexpr int raw_font_words = font_characters * glyph_size / 2;
using RawFont = std::array<int, raw_font_words>;

struct RawFontBit {
    int word;
    int mask;
};

constexpr RawFontBit raw_font_bit(int code, int x, int y) {
    return {.word = (code * glyph_size + x) / 2, .mask = 1 << (x % 2 * glyph_size + y)};
}

struct Glyph {
    int offset = 0; // of its w x h pixels in the layer
    int offx = 0;
    int offy = 0;
    int w = 0;
    int h = 0;
};

// Pixel values index the text palette: 0 background, 1 body, 2 and up outline or shadow.
struct FontGlyphs {
    std::array<Glyph, font_characters> glyphs{};
    std::vector<std::uint8_t> pixels;

    // A Frame that borrows the character's pixels and carries its offsets.
    Frame picture(int code);
};

struct Font {
    static constexpr int backing = 0; // the outline or shadow, drawn first
    static constexpr int body = 1;

    std::array<std::shared_ptr<FontGlyphs>, 2> layer; // either may be null
    std::array<int, font_characters> width{};
    int height = 0;
    int offx = 0;
    int offy = 0;
    int cols = 0; // the highest pixel value in use
};

// Markup can select the third font, but nothing fills it, so its text is invisible.
constexpr int plain_font = 0;
constexpr int edged_font = 1;
extern std::array<Font, 3> fonts;

// Makes the plain and the edged font from a raw font.
void fonts_setdefault(std::span<const int> raw);

void copy_builtin_font(std::span<int> raw);

void font_release(Font& font);

// Words that the array lacks count as 0.
void font_fromraw(Font& font, std::span<const int> raw);

void createedgefont(Font& font, const Font* source);
void createshadowfont(Font& font, const Font* source, int shift_x, int shift_y);

// Reads "testfont/CODE.bmp" for each character, and takes those without a file from the fallback.
void font_loadbmps(Font& font, const Font* fallback);
