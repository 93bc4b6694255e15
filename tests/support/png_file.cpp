#include "support/png_file.h"

#include "support/scratch.h"

#include <cstdint>
#include <string_view>

namespace {

std::string big_endian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::uint32_t crc32(std::string_view data) {
    constexpr std::uint32_t polynomial = 0xEDB88320;
    std::uint32_t crc = ~0U;
    for (const char byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (crc & 1 ? polynomial : 0);
    }
    return ~crc;
}

std::uint32_t adler32(std::string_view data) {
    constexpr std::uint32_t modulus = 65521;
    std::uint32_t low = 1;
    std::uint32_t high = 0;
    for (const char byte : data) {
        low = (low + byte) % modulus;
        high = (high + low) % modulus;
    }
    return high << 16 | low;
}

// A zlib stream of stored blocks.
std::string zlib_stream(std::string_view data) {
    constexpr std::size_t block_size = 0x4000;
    std::string stream = bytes({0x78, 0x01});
    for (std::size_t start = 0; start < data.size(); start += block_size) {
        const std::string_view block = data.substr(start, block_size);
        const bool last = start + block.size() == data.size();
        const int length = static_cast<int>(block.size());
        stream += bytes({last}) + word_bytes({length, ~length});
        stream += block;
    }
    return stream + big_endian(adler32(data));
}

std::string chunk(const std::string& type, const std::string& content) {
    return big_endian(content.size()) + type + content + big_endian(crc32(type + content));
}

} // namespace

void write_png_file(const std::string& file, int width, int height,
                    const std::function<Color(int x, int y)>& color_at) {
    constexpr char no_filter = 0;
    constexpr int bits_per_component = 8;
    constexpr int true_color = 2;
    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows += no_filter;
        for (int x = 0; x < width; ++x) {
            const Color color = color_at(x, y);
            rows +=
                {static_cast<char>(color.red), static_cast<char>(color.green), static_cast<char>(color.blue)};
        }
    }
    const std::string header =
        big_endian(width) + big_endian(height) + bytes({bits_per_component, true_color, 0, 0, 0});
    put_file(file, "\x89PNG\r\n\x1A\n" + chunk("IHDR", header) + chunk("IDAT", zlib_stream(rows)) +
                       chunk("IEND", ""));
}
