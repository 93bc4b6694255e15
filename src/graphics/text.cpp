/*
 * Draws a line of text in two passes over the same characters. Each pass starts with its own copy
 * of the caller's Pen, so markup takes effect at the same places in both. text_print and
 * text_printedged build a palette from the current colours, which text_setcolors keeps for later
 * calls, and pass it to text_draw with a font of their own.
 */
#include "graphics/text.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "graphics/clip.h"
#include "graphics/font.h"
#include "graphics/frame_blit.h"
#include "graphics/pages.h"
#include "graphics/ui_colors.h"

#include <optional>

namespace {

// The entries of a text palette.
constexpr int background_entry = 0;
constexpr int body_entry = 1;
constexpr int outline_entry = 2;

constexpr int callers_choice = -1;

int textfg = 0;
int textbg = 0;

// What markup can change.
struct Pen {
    const Font* font;
    Palette16 palette;
};

struct MarkupCode {
    enum class Kind { color, font } kind;
    int number;
    // Counts the whole code, from "$" to "}", so that draw_layer can skip it.
    std::size_t length;
};

// The code with which the text begins: "${", a letter, at least one more character, and "}".
std::optional<MarkupCode> leading_code(std::string_view text) {
    constexpr std::string_view opening = "${";
    constexpr std::size_t number_start = opening.size() + 1;
    if (!text.starts_with(opening))
        return std::nullopt;
    // The search starts one past the number's first character, so "${K}" alone is no code and is
    // drawn as text. In "${K15}" the brace is at 5, the number is the 2 characters from 3, and the
    // length is 6. A text that ends too early finds no brace, so the substr below stays in range.
    const std::size_t closing = text.find('}', number_start + 1);
    if (closing == std::string_view::npos)
        return std::nullopt;
    const std::string letter = to_upper(text.substr(opening.size(), 1));
    if (letter != "K" && letter != "F")
        return std::nullopt;
    return MarkupCode{.kind = letter == "K" ? MarkupCode::Kind::color : MarkupCode::Kind::font,
                      .number = string_to_int(text.substr(number_start, closing - number_start), 0),
                      .length = closing + 1};
}

// A font number outside the table changes nothing, yet draw_layer still skips the code.
void apply_code(const MarkupCode& code, Pen& pen, const Pen& callers) {
    if (code.kind == MarkupCode::Kind::color)
        pen.palette.col[body_entry] = code.number == callers_choice ? callers.palette.col[body_entry]
                                                                    : static_cast<std::uint8_t>(code.number);
    else if (code.number == callers_choice)
        pen.font = callers.font;
    else if (valid_index(fonts, code.number))
        pen.font = &fonts[code.number];
}

void draw_glyph(Frame& destination, const Pen& pen, int layer, int character, std::int64_t x,
                std::int64_t y) {
    // Where a font lacks a layer, that pass draws nothing for the character but still moves along
    // by its width.
    FontGlyphs* glyphs = pen.font->layer[layer].get();
    if (!glyphs)
        return;
    const Frame picture = glyphs->picture(character);
    // Positions are 64-bit up to here; one beyond 32 bits stops at the limit instead of wrapping
    // round into view.
    frame_blit(&picture, destination, &pen.palette, saturate_to_int32(x + picture.offx),
               saturate_to_int32(y + picture.offy),
               pen.palette.col[background_entry] == 0 ? Blit::transparent : Blit::opaque);
}

void draw_layer(Frame& destination, std::string_view text, std::int64_t x, std::int64_t y, const Pen& callers,
                int layer, Markup markup) {
    const int right_edge = clip_save().right;
    Pen pen = callers;
    while (!text.empty()) {
        if (const auto code = markup == Markup::on ? leading_code(text) : std::nullopt) {
            apply_code(*code, pen, callers);
            text.remove_prefix(code->length);
            continue;
        }
        // Unsigned, because a plain char may be negative above 127 and would index before the
        // width table.
        const auto character = static_cast<std::uint8_t>(text.front());
        draw_glyph(destination, pen, layer, character, x, y);
        // Tested after drawing, so a glyph that starts past the edge still gets its chance: its
        // own offset can bring it back into view.
        if (x > right_edge)
            return;
        x += pen.font->width[character];
        text.remove_prefix(1);
    }
}

Palette16 current_text_palette() {
    Palette16 palette;
    palette.col[background_entry] = static_cast<std::uint8_t>(textbg);
    palette.col[body_entry] = static_cast<std::uint8_t>(textfg);
    return palette;
}

} // namespace

void text_draw(Frame& destination, std::string_view text, int x, int y, const Font& font,
               const Palette16& palette, Markup markup) {
    clip_select(destination);

    // Every outline comes before any body, or it would cut into the character before it.
    for (const int layer : {Font::backing, Font::body})
        draw_layer(destination, text, std::int64_t{x} + font.offx, std::int64_t{y} + font.offy,
                   {.font = &font, .palette = palette}, layer, markup);
}

void text_setcolors(int foreground, int background) {
    textfg = foreground;
    textbg = background;
}

void text_print(std::string_view text, int x, int y, int page, Markup markup) {
    if (Frame* destination = page_frame(page))
        text_draw(*destination, text, x, y, fonts[plain_font], current_text_palette(), markup);
}

void text_printedged(std::string_view text, int x, int y, int color, int page, Markup markup) {
    // The colours are set before the page is looked up, so they change even when there is no such
    // page.
    text_setcolors(color, 0);
    Palette16 palette = current_text_palette();
    palette.col[outline_entry] = static_cast<std::uint8_t>(ui_colors[ui_color::outline]);
    if (Frame* destination = page_frame(page))
        text_draw(*destination, text, x, y, fonts[edged_font], palette, markup);
}
