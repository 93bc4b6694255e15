/*
 * Reads and writes BMP files and matches their colours to a master palette. Every reader starts
 * with open_bmp, which checks the signature and takes the fields from the header. Those that want
 * pixels then call seek_pixels, which refuses impossible sizes before a Frame is made, and go
 * through the rows in stored order. The savers share save_indexed, which writes header, colour
 * table and rows one after another, so the offset in the header must agree with the table's
 * length.
 */
#include "graphics/bmp.h"

#include "foundation/debug_log.h"
#include "foundation/little_endian.h"
#include "foundation/numbers.h"
#include "graphics/primitives.h"

#include <algorithm>

namespace {

constexpr std::string_view signature = "BM";
constexpr int info_header_size = 40;
constexpr int header_size = 14 + info_header_size;
// Three bytes of colour and one that is unused.
constexpr int color_entry_size = 4;
constexpr int pixels_per_metre = 2834;

// Byte offsets into the header.
namespace field {
constexpr int pixel_offset = 10;
constexpr int width = 18;
constexpr int height = 22;
constexpr int bits = 28;
constexpr int compression = 30;
} // namespace field

constexpr int uncompressed = 0;
constexpr int run_length_4bit = 2;

// A few bytes of run-length code can claim any size, so the file's length is no limit.
constexpr std::int64_t max_pixels = std::int64_t{4096} * 4096;

// 16 rows of 16 pixels give the 256 entries of a master palette.
constexpr int palette_picture_side = 16;

// Rows are padded to whole 32-bit words.
std::int64_t row_bytes(std::int64_t w, int bits) {
    // Five pixels of 24 bits are 120 bits: (120 + 31) / 32 = 4 words, so 16 bytes for 15 of data.
    // The 64-bit width keeps the product from overflowing.
    return (w * bits + 31) / 32 * 4;
}

// Two pixels share a byte, the left one in the high nibble.
int nibble_of(int byte, int pixel) {
    // Of the byte 0xA3, pixel 0 is 0xA and pixel 1 is 3. Just the parity of the pixel counts, so a
    // column or an index into a run will do.
    return pixel % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

struct OpenBmp {
    File file;
    BmpInfo info;
};

// Leaves the file just behind the header, where bmp_readpalette goes on to read the colours.
std::optional<OpenBmp> open_bmp(std::string_view path) {
    File file(path, FileMode::read);
    const std::string header = file.read_bytes(header_size);
    if (!header.starts_with(signature))
        return std::nullopt;
    return OpenBmp{
        .file = std::move(file),
        .info = {.width = int32_at(header, field::width),
                 .height = int32_at(header, field::height),
                 .bits = uint16_at(header, field::bits),
                 .compression = int32_at(header, field::compression),
                 .pixel_offset = static_cast<std::uint32_t>(int32_at(header, field::pixel_offset))}};
}

bool size_is_believable(OpenBmp& bmp) {
    const BmpInfo& info = bmp.info;
    // A negative height, which marks a BMP stored from the top row down, is refused here too.
    // Widening the width first keeps the product from overflowing.
    if (info.width <= 0 || info.height <= 0 || std::int64_t{info.width} * info.height > max_pixels)
        return false;
    // The length of compressed data says nothing about the picture's size, so the comparison below
    // cannot be made.
    if (info.bits == 4 && info.compression != uncompressed)
        return true;

    // Some writers leave out the padding of the last row.
    const std::int64_t last_row = (std::int64_t{info.width} * info.bits + 7) / 8;
    // A 24-bit picture of 5x2 with its pixels at 54 needs 54 + 16 + 15 = 85 bytes, although a
    // fully padded file has 86.
    return info.pixel_offset + row_bytes(info.width, info.bits) * (info.height - 1) + last_row <=
           bmp.file.size();
}

// Goes to the first pixel, unless the file is damaged.
bool seek_pixels(OpenBmp& bmp, std::string_view caller, std::string_view path) {
    if (!size_is_believable(bmp)) {
        debug("{}: {} cannot hold a picture of {}x{}", caller, path, bmp.info.width, bmp.info.height);
        return false;
    }
    bmp.file.seek(bmp.info.pixel_offset);
    return true;
}

// Calls visit(x, y, row) for each pixel, with the stored bytes of its row. The bottom row is stored first.
void for_each_stored_pixel(OpenBmp& bmp, auto visit) {
    // The file is read straight on, so seek_pixels must have been called first. Counting y down
    // gives visit() coordinates with row 0 at the top.
    for (int y = bmp.info.height - 1; y >= 0; --y) {
        const std::string row = bmp.file.read_bytes(row_bytes(bmp.info.width, bmp.info.bits));
        for (int x = 0; x < bmp.info.width; ++x)
            visit(x, y, row);
    }
}

// Also decodes an entry of the colour table, with x = 0: the fourth byte is then ignored.
Color true_color_at(std::string_view row, int x) {
    constexpr std::size_t pixel_size = 3;
    return unpack_color(unsigned_at(row, x * pixel_size, pixel_size));
}

int nearest_entry(const MasterPalette& palette, Color color) {
    return palette_closestindex(palette, color.red, color.green, color.blue);
}

// Codes are two bytes: a count and the two pixels that it repeats, or 0 and an escape.
void read_run_length_4bit(File& file, Frame& frame) {
    constexpr int end_of_row = 0;
    constexpr int end_of_picture = 1;
    constexpr int move = 2;

    int x = 0;
    int y = frame.h - 1;
    // Stopping at the right edge keeps x from growing without limit. A run that is too long does
    // not wrap into the next row.
    const auto advance = [&](int pixels) { x = min_int(x + pixels, frame.w); };
    // Data without an end code stops at the end of the file, or once y has passed the top row. Two
    // bytes must be left for a whole code.
    for (const std::int64_t end = file.size(); y >= 0 && file.tell() + 2 <= end;) {
        const int count = readbyte(file);
        const int value = readbyte(file);
        if (count > 0) {
            // The count 5 with the value 0x12 gives the pixels 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i)
                frame_putpixel(frame, x + i, y, nibble_of(value, i));
            advance(count);
        } else if (value == end_of_row) {
            x = 0;
            --y;
        } else if (value == end_of_picture) {
            return;
        } else if (value == move) {
            // The move is relative, to the right and upward, and the pixels that it skips are not
            // written.
            advance(readbyte(file));
            y -= readbyte(file);
        } else {
            // Any other escape counts literal pixels, which are padded to whole 16-bit words.
            const int stored_bytes = (value + 3) / 4 * 2;
            // Five literal pixels fill three bytes, and (5 + 3) / 4 * 2 = 4 are read. Without the
            // padding byte the next code would be read from the wrong place.
            const std::string literal = file.read_bytes(stored_bytes);
            for (int i = 0; i < value; ++i)
                frame_putpixel(frame, x + i, y, nibble_of(uint8_at(literal, i / 2), i));
            advance(value);
        }
    }
}

std::string packed_row(const Frame& frame, int y, int bits) {
    // Starting with zeros gives clean padding and lets the two nibbles of a byte be joined with
    // OR.
    std::string row(row_bytes(frame.w, bits), '\0');
    for (int x = 0; x < frame.w; ++x) {
        // In a 4-bit file the pixels 1 and 2 become the byte 0x12. Just the low four bits of a
        // pixel are kept.
        const int pixel = frame.row(y)[x];
        if (bits == 8)
            row[x] = static_cast<char>(pixel);
        else
            row[x / 2] = static_cast<char>(row[x / 2] | (pixel & 0x0F) << (x % 2 == 0 ? 4 : 0));
    }
    return row;
}

// The number of colours must be 1 << bits, because bmp_write_header has already reserved that much
// room before the pixels.
bool save_indexed(std::string_view path, const Frame& frame, int bits, std::span<const Color> colors) {
    std::string table;
    for (const Color color : colors)
        append_int32(table, pack_color(rgb(color.red, color.green, color.blue)));

    File file = bmp_write_header(path, frame.w, frame.h, bits);
    file.write(table);
    // The bottom row goes first, as the positive height in the header says.
    for (int y = frame.h - 1; y >= 0; --y)
        file.write(packed_row(frame, y, bits));
    return file.close();
}

} // namespace

std::optional<BmpInfo> bmp_bitdepth(std::string_view file) {
    const std::optional<OpenBmp> bmp = open_bmp(file);
    return bmp ? std::optional(bmp->info) : std::nullopt;
}

// A 4-bit file sets the first 16 entries and leaves the rest as they were. For other depths than 4
// and 8, no colour is touched.
int bmp_readpalette(std::string_view file, MasterPalette& colors) {
    std::optional<OpenBmp> bmp = open_bmp(file);
    if (!bmp)
        return 0;
    const int bits = bmp->info.bits;
    if (bits == 4 || bits == 8)
        for (int i = 0; i < 1 << bits; ++i)
            colors[i] = true_color_at(bmp->file.read_bytes(color_entry_size), 0);
    return bits;
}

FrameRef bmp_load_indexed(std::string_view file) {
    std::optional<OpenBmp> bmp = open_bmp(file);
    // The depth is tested before seek_pixels, so a file of another depth is turned down without a
    // debug message.
    if (!bmp || (bmp->info.bits != 4 && bmp->info.bits != 8) || !seek_pixels(*bmp, "bmp_load_indexed", file))
        return nullptr;

    FrameRef frame = frame_create(bmp->info.width, bmp->info.height);
    if (bmp->info.bits == 8)
        for_each_stored_pixel(*bmp, [&](int x, int y, std::string_view row) { frame->row(y)[x] = row[x]; });
    else if (bmp->info.compression == uncompressed)
        for_each_stored_pixel(*bmp, [&](int x, int y, std::string_view row) {
            frame_putpixel(*frame, x, y, nibble_of(uint8_at(row, x / 2), x));
        });
    else if (bmp->info.compression == run_length_4bit)
        read_run_length_4bit(bmp->file, *frame);
    return frame;
}

FrameRef bmp_load24(std::string_view file, const MasterPalette& palette) {
    std::optional<OpenBmp> bmp = open_bmp(file);
    if (!bmp || bmp->info.bits != 24 || !seek_pixels(*bmp, "bmp_load24", file))
        return nullptr;
    FrameRef frame = frame_create(bmp->info.width, bmp->info.height);
    for_each_stored_pixel(*bmp, [&](int x, int y, std::string_view row) {
        // Each pixel searches the whole palette: a picture of 320x200 takes 64000 searches of 256
        // entries.
        frame_putpixel(*frame, x, y, nearest_entry(palette, true_color_at(row, x)));
    });
    return frame;
}

bool bmp_loadpalette(std::string_view file, MasterPalette& palette) {
    std::optional<OpenBmp> bmp = open_bmp(file);
    // All tests come before the first write, so the palette is unchanged when one of them fails.
    if (!bmp || bmp->info.bits != 24 || bmp->info.width != palette_picture_side ||
        bmp->info.height != palette_picture_side || !seek_pixels(*bmp, "bmp_loadpalette", file))
        return false;
    for_each_stored_pixel(*bmp, [&](int x, int y, std::string_view row) {
        // The index comes from the coordinates, so the stored order of the rows does not matter: x
        // = 3, y = 2 is entry 35.
        palette[y * palette_picture_side + x] = true_color_at(row, x);
    });
    return true;
}

void bmp_palette_to_master(std::string_view file, const MasterPalette& palette, std::span<int> words,
                           int position) {
    MasterPalette colors{};
    // For a file that is not a BMP this is 0, and neither branch below stores anything.
    const int bits = bmp_readpalette(file, colors);
    if (!valid_index(words, position))
        return;
    words = words.subspan(position);

    if (bits == 8) {
        for (int i = 0; i < min_int(master_palette_size, size_of(words)); ++i)
            words[i] = nearest_entry(palette, colors[i]);
    } else if (bits == 4) {
        // The position counts words, and its parity picks the first byte. From position 3 on, the
        // 16 colours fill the high byte of word 3, both bytes of words 4 to 10 and the low byte of
        // word 11.
        for (int i = 0, byte = position % 2; i < palette16_size && byte / 2 < size_of(words); ++i, ++byte) {
            const int shift = byte % 2 * 8;
            int& word = words[byte / 2];
            // With shift 0 the mask is 0xFF00 and keeps the high byte, and with shift 8 it is
            // 0x00FF and keeps the low one. Bits above the lowest 16 are cleared.
            word = (word & 0xFF00 >> shift) | nearest_entry(palette, colors[i]) << shift;
        }
    }
}

int palette_closestindex(const MasterPalette& palette, int red, int green, int blue) {
    // Components out of range count as the nearest limit, so 300 is matched as 255.
    const Color wanted = rgb(clamp_int(red, 0, 255), clamp_int(green, 0, 255), clamp_int(blue, 0, 255));
    const auto square = [](int n) { return n * n; };
    const auto distance = [&](Color color) {
        return square(color.red - wanted.red) + square(color.green - wanted.green) +
               square(color.blue - wanted.blue);
    };
    // The squared distance orders the colours as the distance would, and is at most 3 * 255 * 255
    // = 195075. Of equal entries min_element returns the first.
    return static_cast<int>(std::ranges::min_element(palette, {}, distance) - palette.begin());
}

File bmp_write_header(std::string_view file, int w, int h, int bits) {
    const std::int64_t pixel_bytes = row_bytes(w, bits) * h;
    // The pixels start at 54 + 1024 = 1078 for 8 bits, at 54 + 64 = 118 for 4 bits, and right
    // after the header for 24 bits, which have no table.
    const int pixel_offset = header_size + (bits <= 8 ? color_entry_size << bits : 0);

    std::string header(signature);
    append_int32(header, pixel_offset + pixel_bytes);
    append_int32(header, 0); // reserved
    append_int32(header, pixel_offset);
    append_int32(header, info_header_size);
    append_int32(header, w);
    append_int32(header, h);
    append_int16(header, 1); // planes
    append_int16(header, bits);
    append_int32(header, uncompressed);
    append_int32(header, pixel_bytes);
    append_int32(header, pixels_per_metre);
    append_int32(header, pixels_per_metre);
    header.resize(header_size); // The two counts of colours stay 0, which means all.

    File target(file, FileMode::create);
    target.write(header);
    return target;
}

bool bmp_save8(std::string_view file, const Frame& frame, const MasterPalette& palette) {
    return save_indexed(file, frame, 8, palette);
}

bool bmp_save4(std::string_view file, const Frame& frame, const MasterPalette& palette,
               const Palette16& indices) {
    std::array<Color, palette16_size> colors;
    // The table holds the master colours that the 16 indices name. The pixels themselves are not
    // translated: they are positions in this table.
    std::ranges::transform(indices.col, colors.begin(), [&](std::uint8_t index) { return palette[index]; });
    return save_indexed(file, frame, 4, colors);
}
