/*
 * Folds the odd leading bytes, then whole little-endian words, into one wrapping 32-bit state, and
 * mixes that state further at the end.
 */
#include "foundation/hash.h"

#include "foundation/little_endian.h"

#include <bit>

namespace {

std::uint32_t stir(std::uint32_t hash) {
    hash *= 31;
    return hash ^ std::rotl(hash, 19);
}

} // namespace

std::uint32_t hash_bytes(const void* bytes, std::size_t length) {
    return hash_string({static_cast<const char*>(bytes), length});
}

std::uint32_t hash_string(std::string_view text) {
    std::uint32_t hash = 0xBAAD1DEA;

    // The bytes that do not make up a whole word come first, high byte first.
    const std::size_t odd_bytes = text.size() % 4;
    // Six bytes leave two here: the first is shifted by 8, the second by 0.
    for (std::size_t i = 0; i < odd_bytes; ++i)
        hash ^= uint8_at(text, i) << (8 * (odd_bytes - 1 - i));
    if (odd_bytes > 0)
        hash = stir(hash);

    // What remains is a multiple of 4 bytes, so no word is read short.
    for (std::size_t i = odd_bytes; i < text.size(); i += 4)
        hash = stir(hash + int32_at(text, i));

    hash += std::rotl(hash, 2);
    hash ^= std::rotl(hash, 27);
    return hash + std::rotl(hash, 16);
}
