/*
 * Turns each character cell into a 64-bit shape per colour and compares it with the shapes of the
 * font's glyphs. A search for known text takes the colour from one inked pixel and puts up with
 * pixels of that colour that don't touch the glyph. Reading unknown text needs exact shapes: it
 * tries every cell position, gathers the glyphs in an ordered map, then joins those of one line
 * and colour into runs.
 */
#include "support/screen_text.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "graphics/font.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cctype>
#include <map>
#include <tuple>
#include <unordered_map>

namespace {

// The pixels of one character cell: a byte for each row, with the leftmost pixel in its lowest bit.
using Shape = std::uint64_t;

constexpr int longest_gap = 3; // blanks inside one piece of text

constexpr Shape pixel_bit(int x, int y) {
    return Shape{1} << (y * glyph_size + x);
}

Shape shape_in_picture(const ShownPicture& picture, int left, int top, int color) {
    Shape shape = 0;
    for (int y = 0; y < glyph_size; ++y) {
        const std::uint8_t* row = &picture.pixels[(top + y) * picture.width + left];
        for (int x = 0; x < glyph_size; ++x)
            shape |= row[x] == color ? pixel_bit(x, y) : 0;
    }
    return shape;
}

// The shape and the pixels next to it. Further out, what lies behind the text may well have its colour.
Shape with_surroundings(Shape shape) {
    // Pixels in the last column must not move right, nor those in the first move left, or they
    // would land in the row below or above: bit 7 shifted up by one is bit 8, the first pixel of
    // row 1.
    constexpr Shape left_column = 0x0101'0101'0101'0101;
    constexpr Shape right_column = left_column << (glyph_size - 1);
    return shape | (shape & ~right_column) << 1 | (shape & ~left_column) >> 1 | shape << glyph_size |
           shape >> glyph_size;
}

struct Alphabet {
    std::array<Shape, font_characters> shapes{};
    std::unordered_map<Shape, char> characters; // Of two look-alikes, the printable one.

    explicit Alphabet(const FontGlyphs& font) {
        for (int n = 0; n < font_characters; ++n) {
            // Counting starts at the space and wraps round to the control codes last. As emplace()
            // keeps the first entry, they can't displace a printable look-alike.
            const int code = (n + ' ') % font_characters;
            const Glyph& glyph = font.glyphs[code];
            for (int y = 0; y < min_int(glyph.h, glyph_size); ++y)
                for (int x = 0; x < min_int(glyph.w, glyph_size); ++x)
                    shapes[code] |= font.pixels[glyph.offset + y * glyph.w + x] ? pixel_bit(x, y) : 0;
            if (shapes[code] != 0)
                characters.emplace(shapes[code], static_cast<char>(code));
        }
    }

    bool matches(char character, Shape seen) const {
        const Shape shape = shapes[character];
        // The ink must be there in full, with no more of its colour touching it inside the cell. A
        // blank has no ink to check, so it only rules out a visible glyph: on a plain background
        // "GO " is not found in "GOLD".
        if (shape != 0)
            return (seen & with_surroundings(shape)) == shape;
        const auto other = characters.find(seen);
        return other == characters.end() || !std::isgraph(other->second);
    }
};

bool text_stands_at(const ShownPicture& picture, const Alphabet& alphabet, const ScreenText& wanted) {
    for (int i = 0; i < size_of(wanted.text); ++i)
        if (!alphabet.matches(wanted.text[i],
                              shape_in_picture(picture, wanted.x + i * glyph_size, wanted.y, wanted.color)))
            return false;
    return true;
}

// The glyphs that were found, by line, colour and x.
using Sightings = std::map<std::tuple<int, int, int>, char>;

void sight_glyphs_at(const ShownPicture& picture, const Alphabet& alphabet, int left, int top,
                     Sightings& found) {
    std::bitset<master_palette_size> tried;
    for (int y = top; y < top + glyph_size; ++y) {
        for (int x = left; x < left + glyph_size; ++x) {
            const int color = picture.pixels[y * picture.width + x];
            if (tried[color])
                continue;
            tried[color] = true;
            const auto glyph = alphabet.characters.find(shape_in_picture(picture, left, top, color));
            if (glyph != alphabet.characters.end() && std::isgraph(glyph->second))
                found[{top, color, left}] = glyph->second;
        }
    }
}

// Takes the first sighting, and those that continue it, out of the list.
ScreenText take_run(Sightings& found) {
    // The list must not be empty. The key is copied, since extract() removes the entry that it
    // came from.
    const auto [y, color, left] = found.begin()->first;
    ScreenText run{.x = left, .y = y, .color = color};
    // Three blanks may stand inside a run and the fourth ends it: glyphs at x 0, 8 and 24 give "AB
    // C", and the misses from 32 to 56 add four spaces, which are trimmed below.
    for (int x = left, gap = 0; gap <= longest_gap; x += glyph_size) {
        const auto glyph = found.extract({y, color, x});
        gap = glyph ? 0 : gap + 1;
        run.text += glyph ? glyph.mapped() : ' ';
    }
    run.text.resize(trim_right(run.text).size());
    return run;
}

} // namespace

std::optional<ScreenText> find_screen_text(const ShownPicture& picture, const FontGlyphs& font,
                                           std::string_view text) {
    const Alphabet alphabet(font);
    // Blanks have no pixel to take a colour from, so a text that is empty or all blank is not
    // found.
    const auto inked =
        std::find_if(text.begin(), text.end(), [&](char c) { return alphabet.shapes[c] != 0; });
    if (inked == text.end())
        return std::nullopt;

    // One pixel of the text tells which colour to try.
    const int first_bit = std::countr_zero(alphabet.shapes[*inked]);
    // If the third character has its first ink at bit 19, ink_x is 2 * 8 + 19 % 8 = 19 and ink_y
    // is 19 / 8 = 2.
    const int ink_x = static_cast<int>(inked - text.begin()) * glyph_size + first_bit % glyph_size;
    const int ink_y = first_bit / glyph_size;

    ScreenText wanted{.text = std::string(text)};
    // These limits keep the cells inside the picture, which shape_in_picture() does not check.
    for (wanted.y = 0; wanted.y + glyph_size <= picture.height; ++wanted.y) {
        for (wanted.x = 0; wanted.x + size_of(text) * glyph_size <= picture.width; ++wanted.x) {
            wanted.color = picture.at(wanted.x + ink_x, wanted.y + ink_y);
            if (text_stands_at(picture, alphabet, wanted))
                return wanted;
        }
    }
    return std::nullopt;
}

std::vector<ScreenText> read_screen_text(const ShownPicture& picture, const FontGlyphs& font) {
    const Alphabet alphabet(font);
    Sightings found;
    for (int top = 0; top + glyph_size <= picture.height; ++top)
        for (int left = 0; left + glyph_size <= picture.width; ++left)
            sight_glyphs_at(picture, alphabet, left, top, found);

    std::vector<ScreenText> runs;
    while (!found.empty()) {
        ScreenText run = take_run(found);
        if (std::any_of(run.text.begin(), run.text.end(), [](char c) { return std::isalnum(c); }))
            runs.push_back(std::move(run));
    }
    // The map sorts by colour before x, so runs of different colours on one line may not be in
    // order yet.
    std::sort(runs.begin(), runs.end(), [](const ScreenText& a, const ScreenText& b) {
        return std::tie(a.y, a.x) < std::tie(b.y, b.x);
    });
    return runs;
}
