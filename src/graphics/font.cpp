/*
 * Builds fonts from a raw bit array, from bitmap files or from another font, and holds the ones
 * that the program keeps. A layer stores the pixels of its glyphs one after another in a single
 * vector, to which add_glyph() appends. An edged or shadowed font shares the body layer of its
 * source by pointer and gets a backing layer of its own, so a change to a shared body would show
 * in both fonts.
 */
#include "graphics/font.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "graphics/bmp.h"

#include <algorithm>

std::array<Font, 3> fonts;

namespace {

constexpr int picture_font_height = 6;

// Gives the character blank pixels at the end of the layer. The Frame is good until the next call.
Frame add_glyph(FontGlyphs& layer, int code, Glyph glyph) {
    // Taken before the vector grows, so it is where the new pixels begin: the third glyph of 8 x 8
    // gets 128. Growing may move the vector, which is why glyphs keep offsets and not pointers.
    glyph.offset = size_of(layer.pixels);
    layer.glyphs[code] = glyph;
    layer.pixels.resize(layer.pixels.size() + static_cast<std::size_t>(glyph.w) * glyph.h);
    return layer.picture(code);
}

void add_copy_of(FontGlyphs& layer, int code, const Frame& picture) {
    // The picture must not borrow from this same layer, because add_glyph() may move those pixels
    // before they are copied.
    const Frame copy =
        add_glyph(layer, code, {.offx = picture.offx, .offy = picture.offy, .w = picture.w, .h = picture.h});
    for (int y = 0; y < picture.h; ++y)
        std::copy_n(picture.row(y), picture.w, copy.row(y));
}

// The outline is one pixel larger all round and lies beside, above and below the body, but not diagonally.
void add_outline_of(FontGlyphs& layer, int code, const Frame& body, std::uint8_t value) {
    // The outline starts one pixel up and to the left, so body pixel (0, 0) lies at (1, 1) in it
    // and marks (1, 0), (0, 1), (2, 1) and (1, 2). Marks that fall under other body pixels do not
    // show, as the body is drawn later.
    const Frame outline = add_glyph(
        layer, code, {.offx = body.offx - 1, .offy = body.offy - 1, .w = body.w + 2, .h = body.h + 2});
    for (int y = 0; y < body.h; ++y) {
        for (int x = 0; x < body.w; ++x) {
            if (body.row(y)[x] == 0)
                continue;
            outline.row(y)[x + 1] = value;
            outline.row(y + 1)[x] = value;
            outline.row(y + 1)[x + 2] = value;
            outline.row(y + 2)[x + 1] = value;
        }
    }
}

// Makes the font share the source's body, with a pixel value to spare for a backing layer of its own.
bool derive_font(Font& font, const Font* source, std::string_view caller) {
    if (!source) {
        debug("{} wasn't passed a font!", caller);
        return false;
    }
    if (!source->layer[Font::body]) {
        debug("{} was passed a blank font!", caller);
        return false;
    }
    // Copies the layer pointers, not the pixels. From a plain font cols goes from 1 to 2, and 2
    // becomes the value of the new backing layer, which the caller puts in place of any that came
    // along.
    font = *source;
    ++font.cols;
    return true;
}

} // namespace

Frame FontGlyphs::picture(int code) {
    // The code must be 0 to 255, as it is not checked here. Rows are packed, hence a pitch equal
    // to the width.
    const Glyph& glyph = glyphs[code];
    return {.w = glyph.w,
            .h = glyph.h,
            .pitch = glyph.w,
            .image = pixels.data() + glyph.offset,
            .offx = glyph.offx,
            .offy = glyph.offy};
}

void fonts_setdefault(std::span<const int> raw) {
    font_fromraw(fonts[plain_font], raw);

    // Needs the plain font to be filled already, since it takes its body from there. The outline
    // reaches one pixel beyond the body on each side, so the height grows from 8 to 10.
    Font& edged = fonts[edged_font];
    createedgefont(edged, &fonts[plain_font]);
    edged.offx = 1;
    edged.offy = 1;
    edged.height += 2;
}

void font_release(Font& font) {
    // Layers that another font shares live on there.
    font.layer = {};
}

void font_fromraw(Font& font, std::span<const int> raw) {
    auto body = std::make_shared<FontGlyphs>();
    for (int code = 0; code < font_characters; ++code) {
        const Frame picture = add_glyph(*body, code, {.w = glyph_size, .h = glyph_size});
        for (int x = 0; x < glyph_size; ++x) {
            for (int y = 0; y < glyph_size; ++y) {
                // Character 65, column 3, row 2 is found in word (65 * 8 + 3) / 2 = 261 at bit 8 +
                // 2 = 10. The result is a bool, so a pixel becomes 0 or 1, the body's value.
                const RawFontBit place = raw_font_bit(code, x, y);
                picture.row(y)[x] = valid_index(raw, place.word) && (raw[place.word] & place.mask);
            }
        }
    }
    font = {.layer = {nullptr, std::move(body)}, .height = glyph_size, .cols = 1};
    font.width.fill(glyph_size);
}

void createedgefont(Font& font, const Font* source) {
    if (!derive_font(font, source, "createedgefont"))
        return;
    auto outline = std::make_shared<FontGlyphs>();
    for (int code = 0; code < font_characters; ++code)
        add_outline_of(*outline, code, font.layer[Font::body]->picture(code),
                       static_cast<std::uint8_t>(font.cols));
    font.layer[Font::backing] = std::move(outline);
}

void createshadowfont(Font& font, const Font* source, int shift_x, int shift_y) {
    if (!derive_font(font, source, "createshadowfont"))
        return;
    // Copies the layer itself, since the offsets and pixel values changed below must stay as they
    // are in the body.
    auto shadow = std::make_shared<FontGlyphs>(*font.layer[Font::body]);
    for (Glyph& glyph : shadow->glyphs) {
        glyph.offx += shift_x;
        glyph.offy += shift_y;
    }
    for (std::uint8_t& pixel : shadow->pixels)
        if (pixel != 0)
            pixel = static_cast<std::uint8_t>(font.cols);
    font.layer[Font::backing] = std::move(shadow);
}

void font_loadbmps(Font& font, const Font* fallback) {
    const auto body = std::make_shared<FontGlyphs>();
    // Built aside and moved into place at the end, so a font can serve as its own fallback.
    Font loaded{.layer = {nullptr, body}, .height = picture_font_height, .cols = 1};
    for (int code = 0; code < font_characters; ++code) {
        if (const FrameRef picture = bmp_load_indexed(fmt::format("testfont/{}.bmp", code))) {
            add_copy_of(*body, code, *picture);
            loaded.width[code] = picture->w;
        } else if (fallback && fallback->layer[Font::body]) {
            add_copy_of(*body, code, fallback->layer[Font::body]->picture(code));
            loaded.width[code] = fallback->width[code];
        } else {
            debug("font_loadbmps: fallback font not provided");
            // One character with neither a file nor a fallback glyph gives up the whole font, and
            // the caller's font is then replaced by one without layers.
            font_release(loaded);
            break;
        }
    }
    font = std::move(loaded);
}
