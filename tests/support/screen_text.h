// Reads text back from a picture, by the glyphs of the font that it was printed in.
#pragma once

#include "support/fake_backend.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FontGlyphs;

// Characters of one colour on one line. x and y are those of the glyphs themselves: for edged text one more
// than was passed to text_printedged().
struct ScreenText {
    std::string text;
    int x = 0;
    int y = 0;
    int color = 0;
};

// The topmost place where the picture shows exactly this text, whole and in one colour.
std::optional<ScreenText> find_screen_text(const ShownPicture& picture, const FontGlyphs& font,
                                           std::string_view text);

// Everything that looks like text, in reading order. Map tiles can add a stray letter, and punctuation that
// stands alone is passed over.
std::vector<ScreenText> read_screen_text(const ShownPicture& picture, const FontGlyphs& font);
