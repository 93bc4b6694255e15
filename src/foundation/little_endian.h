// Little-endian fields in a block of bytes. Bytes outside the block read as 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The unsigned value of `width` (1 to 8) bytes.
constexpr std::uint64_t unsigned_at(std::string_view block, std::size_t offset, int width) {
    std::uint64_t value = 0;
    for (int i = 0; i < width && offset < block.size(); ++i, ++offset)
        value |= std::uint64_t{static_cast<std::uint8_t>(block[offset])} << (8 * i);
    return value;
}

constexpr int uint8_at(std::string_view block, std::size_t offset) {
    return static_cast<int>(unsigned_at(block, offset, 1));
}
constexpr int uint16_at(std::string_view block, std::size_t offset) {
    return static_cast<int>(unsigned_at(block, offset, 2));
}
constexpr int int16_at(std::string_view block, std::size_t offset) {
    return static_cast<std::int16_t>(unsigned_at(block, offset, 2));
}
constexpr int int32_at(std::string_view block, std::size_t offset) {
    return static_cast<std::int32_t>(unsigned_at(block, offset, 4));
}

// Appends the low `width` bytes of the value.
inline void append_little_endian(std::string& block, std::int64_t value, int width) {
    for (int i = 0; i < width; ++i)
        block.push_back(static_cast<char>(value >> (8 * i)));
}

inline void append_int16(std::string& block, std::int64_t value) {
    append_little_endian(block, value, 2);
}
inline void append_int32(std::string& block, std::int64_t value) {
    append_little_endian(block, value, 4);
}
