/*
 * Writes and reads true-colour PNG files without a compression library. The writer lays the pixels
 * out in rows, wraps these in a zlib stream of stored blocks, and packs the stream into a chunk
 * with its checksum. The reader goes the same way back, and gives nothing for compressed blocks,
 * filtered rows or data whose size does not fit the picture's.
 */
#include "support/png_file.h"

#include "support/scratch.h"

#include <cstdint>
#include <string_view>

namespace {

// Most significant byte first, as PNG stores its numbers: 258 becomes 0, 0, 1, 2.
std::string big_endian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// Works bit by bit from the lowest bit up, which is why the polynomial is in its reflected form.
// PNG wants the register to start as all ones and to be inverted at the end.
std::uint32_t crc32(std::string_view data) {
    constexpr std::uint32_t polynomial = 0xEDB88320;
    std::uint32_t crc = ~0U;
    for (const char byte : data) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (crc & 1 ? polynomial : 0);
    }
    return ~crc;
}

// Reducing after each byte keeps both sums below the modulus, so that each fits its 16 bits. For
// the single byte 97 both become 98, which gives 0x00620062.
std::uint32_t adler32(std::string_view data) {
    constexpr std::uint32_t modulus = 65521;
    std::uint32_t low = 1;
    std::uint32_t high = 0;
    for (const char byte : data) {
        low = (low + static_cast<unsigned char>(byte)) % modulus;
        high = (high + low) % modulus;
    }
    return high << 16 | low;
}

// A zlib stream of stored blocks.
std::string zlib_stream(std::string_view data) {
    // A stored block has 16 bits for its length, so long data must be split. 40000 bytes become
    // blocks of 16384, 16384 and 7232, and only the third is marked as the last.
    constexpr std::size_t block_size = 0x4000;
    std::string stream = bytes({0x78, 0x01});
    for (std::size_t start = 0; start < data.size(); start += block_size) {
        const std::string_view block = data.substr(start, block_size);
        const bool last = start + block.size() == data.size();
        const int length = static_cast<int>(block.size());
        // The length is followed by its complement, low bytes first: 7232 is 0x1C40, then 0xE3BF.
        // word_bytes() drops the upper bits of the negative number.
        stream += bytes({last}) + word_bytes({length, ~length});
        stream += block;
    }
    // The checksum is that of the plain data, without the block headers, and unlike the lengths it
    // has its high byte first.
    return stream + big_endian(adler32(data));
}

// The content of a zlib stream of stored blocks; nothing for any other.
std::optional<std::string> stored_blocks(std::string_view stream) {
    constexpr std::size_t header_size = 2;
    constexpr std::size_t block_header_size = 5;
    std::string data;
    for (std::size_t at = header_size; at + block_header_size <= stream.size();) {
        const auto byte = [&](std::size_t offset) { return static_cast<unsigned char>(stream[at + offset]); };
        const int kind = byte(0);
        const std::size_t length = byte(1) | byte(2) << 8;
        // Bit 0 marks the last block and the next two bits hold the type, where 0 means stored.
        // The length is checked against the end before anything is copied.
        if ((kind & ~1) != 0 || at + block_header_size + length > stream.size())
            return std::nullopt;
        data += stream.substr(at + block_header_size, length);
        at += block_header_size + length;
        // Only a block marked as the last completes the content; a stream that stops before it
        // gives nothing.
        if (kind == 1)
            return data;
    }
    return std::nullopt;
}

// Stops at the end of the data, so a number that is cut short is made from the bytes that are
// there.
std::uint32_t big_endian_at(std::string_view data, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4 && i < data.size(); ++i)
        value = value << 8 | static_cast<unsigned char>(data[i]);
    return value;
}

// The length counts the content alone, while the checksum covers the type too.
std::string chunk(const std::string& type, const std::string& content) {
    return big_endian(content.size()) + type + content + big_endian(crc32(type + content));
}

constexpr std::string_view png_signature = "\x89PNG\r\n\x1A\n";
constexpr int bytes_per_pixel = 3;

} // namespace

void write_png_file(const std::string& file, int width, int height,
                    const std::function<Color(int x, int y)>& color_at) {
    constexpr char no_filter = 0;
    constexpr int bits_per_component = 8;
    constexpr int true_color = 2;
    std::string rows;
    for (int y = 0; y < height; ++y) {
        // PNG puts a filter byte before the pixels of each row.
        rows += no_filter;
        for (int x = 0; x < width; ++x) {
            const Color color = color_at(x, y);
            rows +=
                {static_cast<char>(color.red), static_cast<char>(color.green), static_cast<char>(color.blue)};
        }
    }
    const std::string header =
        big_endian(width) + big_endian(height) + bytes({bits_per_component, true_color, 0, 0, 0});
    put_file(file, std::string(png_signature) + chunk("IHDR", header) + chunk("IDAT", zlib_stream(rows)) +
                       chunk("IEND", ""));
}

std::optional<PngPicture> read_png_file(const std::string& file) {
    const std::string content = file_content(file);
    if (!content.starts_with(png_signature))
        return std::nullopt;
    PngPicture picture;
    std::string stream;
    for (std::size_t at = png_signature.size(); at + 8 <= content.size();) {
        const std::size_t length = big_endian_at(content, at);
        const std::string type = content.substr(at + 4, 4);
        const std::string data = content.substr(at + 8, length);
        if (type == "IHDR") {
            picture.width = static_cast<int>(big_endian_at(data, 0));
            picture.height = static_cast<int>(big_endian_at(data, 4));
        } else if (type == "IDAT") {
            // A picture's stream may be spread over several such chunks, and is whole only once
            // they are joined.
            stream += data;
        }
        // Length, type and checksum take four bytes each on top of the content. Chunks of other
        // types are passed over.
        at += 12 + length;
    }
    const std::optional<std::string> rows = stored_blocks(stream);
    // A row two pixels wide takes 7 bytes: the filter byte and twice three components. The total
    // must match before the loops below index into it.
    const std::size_t row_size = 1 + std::size_t{bytes_per_pixel} * picture.width;
    if (!rows || rows->size() != row_size * picture.height)
        return std::nullopt;
    for (int y = 0; y < picture.height; ++y) {
        if ((*rows)[y * row_size] != 0) // a filter
            return std::nullopt;
        for (int x = 0; x < picture.width; ++x) {
            const auto component = [&](int c) {
                return static_cast<unsigned char>((*rows)[y * row_size + 1 + x * bytes_per_pixel + c]);
            };
            picture.pixels.push_back(rgb(component(0), component(1), component(2)));
        }
    }
    return picture;
}
