// Variable-length integers: a sign and a magnitude, low bits first. The top bit of each byte says that
// another follows. The first byte holds the sign and 6 bits, every other byte 7 bits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class File;
struct BufferedFile;

namespace Reload {

namespace vli {
constexpr int more_flag = 0x80;
constexpr int negative_flag = 0x40;
constexpr int first_bits = 6;
constexpr int later_bits = 7;
constexpr int magnitude_bits = 63;
} // namespace vli

// `next_byte` gives a negative number at the end of the data. A cut-off or oversized VLI gives nothing.
std::optional<std::int64_t> decode_vli(auto next_byte) {
    const int first = next_byte();
    if (first < 0)
        return std::nullopt;
    std::int64_t magnitude = first & (vli::negative_flag - 1);
    for (int byte = first, shift = vli::first_bits; byte & vli::more_flag; shift += vli::later_bits) {
        byte = next_byte();
        const std::int64_t group = byte & (vli::more_flag - 1);
        if (byte < 0 || shift >= vli::magnitude_bits || group >> (vli::magnitude_bits - shift) != 0)
            return std::nullopt;
        magnitude |= group << shift;
    }
    return first & vli::negative_flag ? -magnitude : magnitude;
}

void append_vli(std::string& block, std::int64_t value);

// Both give 0 for a VLI that cannot be decoded.
std::int64_t ReadVLIFromStream(File& file);
std::int64_t ReadVLI(File& file);

void WriteVLIToBuffer(BufferedFile& out, std::int64_t value);
void WriteVLI(File& file, std::int64_t value);

} // namespace Reload
