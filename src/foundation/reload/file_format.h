// The layout of a RELOAD file. Numbers are little-endian.
//
//   header:       "RELD", version (1 byte), header size (4), offset of the string table (4)
//   node:         size of the rest of the node (4), name index (VLI), stored type (1), value,
//                 child count (VLI), the children's nodes
//   string table: count (VLI), then each name from index 1 on; index 0 is always the empty name
//
// The root node follows the header. Names and string values are a length (VLI) and that many bytes.
#pragma once

#include <cstdint>
#include <string_view>

namespace Reload {

constexpr std::string_view file_magic = "RELD";
constexpr int file_version = 1;
constexpr int header_size = 13;

// The width of sizes and offsets.
constexpr int size_width = 4;

// No name or string that the kit writes comes near this: the longest, a script's string, has 1 MiB. A longer
// one is damage, which a sparse file can claim at no cost.
constexpr int longest_text = 16 << 20;

enum class StoredType { null, int8, int16, int32, int64, real, string };

constexpr int real_width = 8;

constexpr int integer_width(StoredType type) {
    return 1 << (static_cast<int>(type) - static_cast<int>(StoredType::int8));
}

// The low `width` bytes, read as signed.
constexpr std::int64_t sign_extend(std::uint64_t bits, int width) {
    const int unused = 64 - 8 * width;
    return static_cast<std::int64_t>(bits << unused) >> unused;
}

} // namespace Reload
