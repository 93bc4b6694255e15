/*
 * Converts between pictures packed into word arrays and frames or pages. Fields does the bit
 * arithmetic for both directions, taking a field's running number to a word and a shift, while
 * word_at and put keep indexes inside the array. The drawing functions unpack a picture into a
 * temporary frame and blit that with a palette unpacked from an array of its own. The byte
 * functions move the packed data unopened, as pixels of a page, so a picture can be parked there
 * and fetched back by a caller who remembers its size.
 */
#include "graphics/packed_pictures.h"

#include "foundation/numbers.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"

namespace {

constexpr int header_words = 2;
constexpr int word_bits = 16;
constexpr int nibble_bits = 4;
constexpr int byte_bits = 8;

// The index is 64 bits wide so that sums made from a large start reach this check without wrapping
// round.
int word_at(std::span<const int> words, std::int64_t index) {
    return valid_index(words, index) ? words[index] : 0;
}

// The nibbles or bytes that follow the header of the picture at `start`, the highest of each word first.
struct Fields {
    int start;
    int bits;

    int per_word() const { return word_bits / bits; }
    int mask() const { return (1 << bits) - 1; }
    std::int64_t word(std::int64_t field) const { return field / per_word() + start + header_words; }
    // Field 5 of a nibble picture is the second in its word: it lies in word start + 3 and is
    // shifted by 16 - 4 * 2 = 8.
    int shift(std::int64_t field) const {
        return word_bits - bits * static_cast<int>(field % per_word() + 1);
    }

    int get(std::span<const int> words, std::int64_t field) const {
        return word_at(words, word(field)) >> shift(field) & mask();
    }

    // Fields are put in order, for the first of a word clears the others. False past the array's end.
    bool put(std::span<int> words, std::int64_t field, int value) const {
        if (!valid_index(words, word(field)))
            return false;
        // If the last word is only partly filled, its remaining low fields stay 0.
        int& target = words[word(field)];
        target = (field % per_word() == 0 ? 0 : target) | (value & mask()) << shift(field);
        return true;
    }
};

// Both words of the header must fit, or nothing is written. The sizes are stored as given, even
// when negative.
bool put_header(std::span<int> words, int start, int w, int h) {
    if (start < 0 || start > size_of(words) - header_words)
        return false;
    words[start] = w;
    words[start + 1] = h;
    return true;
}

// A negative side counts as 0, which gives an empty picture instead of a positive product of two
// negatives.
std::int64_t pixel_count(int w, int h) {
    return std::int64_t{max_int(w, 0)} * max_int(h, 0);
}

// Calls visit(number, column, row) for each byte that stands for a picture, until the page ends.
void for_each_stored_byte(const Frame& page, int x, int y, std::int64_t pixels, auto visit) {
    // The page is treated as one long run of pixels. Five pixels need three bytes, and from x =
    // 318, y = 0 these go to columns 318 and 319 of row 0 and column 0 of row 1.
    const std::int64_t first = std::int64_t{y} * screen_width + x;
    const std::int64_t end = min_int64(first + (pixels + 1) / 2, std::int64_t{page.h} * screen_width);
    // If the run begins before the page, the visit starts at place 0 with a number above 0, so
    // later bytes keep their places.
    for (std::int64_t place = max_int64(first, 0); place < end; ++place)
        visit(place - first, static_cast<int>(place % screen_width), static_cast<int>(place / screen_width));
}

} // namespace

FrameRef buffer_to_frame(std::span<const int> words, int start) {
    FrameRef frame = frame_create(word_at(words, start), word_at(words, std::int64_t{start} + 1));
    if (!frame)
        return nullptr;
    const Fields pixels{.start = start, .bits = nibble_bits};
    // Fields are numbered down each column, so the height is the stride between columns.
    for (int x = 0; x < frame->w; ++x)
        for (int y = 0; y < frame->h; ++y)
            frame_putpixel(*frame, x, y, pixels.get(words, x * frame->h + y));
    return frame;
}

Palette16 buffer_palette(std::span<const int> words, int position) {
    Palette16 palette;
    for (int i = 0; i < palette16_size; ++i) {
        const std::int64_t byte = std::int64_t{position} + i;
        // Byte 5 is the high half of word 2. Rounding down sends negative positions to negative
        // words, which read as 0; plain division would take byte -1 to word 0.
        const int word = word_at(words, floor_div64(byte, 2));
        palette.col[i] = static_cast<std::uint8_t>(byte % 2 == 0 ? word : word >> byte_bits);
    }
    return palette;
}

void buffer_draw(std::span<const int> words, int start, std::span<const int> palette, int palette_position,
                 int x, int y, int page, int scale, Blit mode) {
    const Palette16 colors = buffer_palette(palette, palette_position);
    frame_blit_page(buffer_to_frame(words, start).get(), &colors, x, y, scale, mode, page);
}

void buffer_draw1(std::span<const int> words, int start, std::span<const int> palette, int palette_position,
                  int x, int y, int page, Blit mode) {
    buffer_draw(words, start, palette, palette_position, x, y, page, 1, mode);
}

void buffer_draw2(std::span<const int> words, std::span<const int> palette, int palette_position, int x,
                  int y, int page, Blit mode) {
    buffer_draw(words, 0, palette, palette_position, x, y, page, 2, mode);
}

void buffer_draw4(std::span<const int> words, std::span<const int> palette, int palette_position, int x,
                  int y, int page, Blit mode) {
    buffer_draw(words, 0, palette, palette_position, x, y, page, 4, mode);
}

void buffer_draw_flipped(std::span<const int> words, int start, std::span<const int> palette,
                         int palette_position, int x, int y, int page, Blit mode) {
    const FrameRef frame = buffer_to_frame(words, start);
    if (!frame)
        return;
    Palette16 colors = buffer_palette(palette, palette_position);
    // The palette is applied before the blit, which then sees only final colours. Pixel 0 must
    // therefore stay 0 here, or it would take on a visible colour and be drawn.
    if (mode == Blit::transparent)
        colors.col[0] = 0;
    // Unpacked pixels are 0 to 15, so they index the 16 colours directly. The frame is this
    // function's own copy and can be changed in place.
    for (std::uint8_t& pixel : std::span(frame->image, frame->row(frame->h)))
        pixel = colors.col[pixel];
    frame_hflip(*frame);
    frame_blit_page(frame.get(), nullptr, x, y, 1, mode, page);
}

void buffer_from_page(std::span<int> words, int start, int x, int y, int w, int h, int page) {
    const Frame* frame = page_frame(page);
    if (!frame || !put_header(words, start, w, h))
        return;
    const Fields pixels{.start = start, .bits = nibble_bits};
    for (std::int64_t i = 0; i < pixel_count(w, h); ++i) {
        // Walks column by column as the format demands: with h = 3, pixel 4 is column 1, row 1.
        // The division is reached only when there are pixels, so h is above 0.
        const int pixel = frame_readpixel(*frame, saturate_to_int32(x + i / h), saturate_to_int32(y + i % h));
        if (!pixels.put(words, i, pixel))
            return;
    }
}

void buffer_bytes_to_page(std::span<const int> words, int start, int x, int y, int page) {
    Frame* frame = page_frame(page);
    if (!frame)
        return;
    const Fields bytes{.start = start, .bits = byte_bits};
    // The size comes from the header in the array, and the header itself is not put on the page.
    const std::int64_t pixels = pixel_count(word_at(words, start), word_at(words, std::int64_t{start} + 1));
    for_each_stored_byte(*frame, x, y, pixels, [&](std::int64_t number, int column, int row) {
        frame_putpixel(*frame, column, row, bytes.get(words, number));
    });
}

void buffer_bytes_from_page(std::span<int> words, int start, int x, int y, int w, int h, int page) {
    const Frame* frame = page_frame(page);
    if (!frame || !put_header(words, start, w, h))
        return;
    const Fields bytes{.start = start, .bits = byte_bits};
    for_each_stored_byte(*frame, x, y, pixel_count(w, h), [&](std::int64_t number, int column, int row) {
        // Each page pixel supplies a whole byte, that is two packed pixels, so w and h are still
        // the picture's size and not that of the area read.
        bytes.put(words, number, frame_readpixel(*frame, column, row));
    });
}
