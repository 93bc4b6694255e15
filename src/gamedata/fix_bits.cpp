/*
 * Reads and writes single bits of a cached file, eight to the byte with the lowest first.
 */
#include "gamedata/fix_bits.h"

#include "foundation/little_endian.h"
#include "foundation/program_end.h"
#include "gamedata/cached_lump.h"

namespace {

CachedLump fix_bits("fixbits.bin");

// Bit 13, for example, is in byte 1 under mask 32.
std::size_t byte_of(FixBit bit) {
    return static_cast<std::size_t>(bit) / 8;
}

int mask_of(FixBit bit) {
    return 1 << (static_cast<std::size_t>(bit) % 8);
}

} // namespace

bool fixbit_read(FixBit bit) {
    return (uint8_at(fix_bits.content(), byte_of(bit)) & mask_of(bit)) != 0;
}

void fixbit_write(FixBit bit, bool on) {
    // A whole byte is written, so its other seven bits have to be fetched and kept.
    const int others = uint8_at(fix_bits.content(), byte_of(bit)) & ~mask_of(bit);
    const std::string byte(1, static_cast<char>(on ? others | mask_of(bit) : others));
    if (!fix_bits.write(byte_of(bit), byte))
        fatal_error("Impossible to upgrade game: Could not write " + fix_bits.path());
}
