/*
 * Converts integers to and from a form whose length grows with their magnitude. Writing builds the
 * bytes in a string and hands them over in one call, while reading feeds decode_vli one byte at a
 * time.
 */
#include "foundation/reload/vli.h"

#include "foundation/buffered_file.h"

namespace Reload {
namespace {

std::string encode_vli(std::int64_t value) {
    std::string block;
    append_vli(block, value);
    return block;
}

} // namespace

void append_vli(std::string& block, std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    // Negating as unsigned also works for the smallest std::int64_t, which has no positive
    // counterpart.
    std::uint64_t magnitude = value < 0 ? 0 - bits : bits;
    std::uint64_t byte = (magnitude & (vli::negative_flag - 1)) | (value < 0 ? vli::negative_flag : 0);
    for (magnitude >>= vli::first_bits; magnitude != 0; magnitude >>= vli::later_bits) {
        // A byte is held back until it is known whether another follows. Zero skips the loop and
        // takes one byte.
        block.push_back(static_cast<char>(byte | vli::more_flag));
        byte = magnitude & (vli::more_flag - 1);
    }
    block.push_back(static_cast<char>(byte));
}

std::int64_t ReadVLIFromStream(File& file) {
    const auto next_byte = [&file] {
        std::uint8_t byte = 0;
        return file.read(&byte, 1) == 1 ? byte : -1;
    };
    // A cut-off number gives 0, just like a stored 0.
    return decode_vli(next_byte).value_or(0);
}

std::int64_t ReadVLI(File& file) {
    return ReadVLIFromStream(file);
}

void WriteVLIToBuffer(BufferedFile& out, std::int64_t value) {
    bufferedfile_write(out, encode_vli(value));
}

void WriteVLI(File& file, std::int64_t value) {
    file.write(encode_vli(value));
}

} // namespace Reload
