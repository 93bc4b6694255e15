/*
 * Finds a bit or a byte in a span of ints that each stand for a 16-bit word, then reads it or
 * replaces it by shifting and masking. Bit access goes through element_of_bit() and byte access
 * through has_byte(), so the bounds are settled before an element is touched. The string functions
 * walk over byte indexes in the same numbering as peek8bit() and poke8bit().
 */
#include "foundation/bit_arrays.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"

#include <optional>

namespace {

constexpr int low_byte = 0xFF;

std::optional<std::size_t> element_of_bit(std::span<const int> words, int word, int bit) {
    // Word 2 with bit 35 is element 2 + 2 = 4, where the callers then take bit 35 % 16 = 3. The
    // sum is 64-bit so that large arguments cannot overflow it.
    const std::int64_t element = std::int64_t{word} + bit / bits_per_word;
    // Both signs need their own test: bit -1 divides to 0, and word -1 with bit 16 adds up to
    // element 0, so each would pass as valid.
    if (word < 0 || bit < 0 || !valid_index(words, element))
        return std::nullopt;
    return element;
}

bool has_byte(std::span<const int> words, int byte_index) {
    // -1 / 2 is 0 in C++, so the sign has to be tested before the division.
    return byte_index >= 0 && byte_index / 2 < size_of(words);
}

int byte_shift(int byte_index) {
    return byte_index % 2 * 8;
}

} // namespace

bool readbit(std::span<const int> words, int word, int bit) {
    const auto element = element_of_bit(words, word, bit);
    if (!element) {
        debug("readbit overflow: ub {}, w {}, b {}", size_of(words) - 1, word, bit);
        return false;
    }
    return (words[*element] >> (bit % bits_per_word) & 1) != 0;
}

void setbit(std::span<int> words, int word, int bit, bool value) {
    const auto element = element_of_bit(words, word, bit);
    if (!element) {
        debug("setbit overflow: ub {}, w {}, b {}, v {:d}", size_of(words) - 1, word, bit, value);
        return;
    }
    // Bit 15 gives 32768, and nothing wraps it: setting it in an element of 0 leaves 32768, not
    // -32768.
    const int mask = 1 << (bit % bits_per_word);
    words[*element] = value ? words[*element] | mask : words[*element] & ~mask;
}

bool readbit_flag(std::span<const int> words, int bit, int word) {
    return readbit(words, word, bit);
}

int peek8bit(std::span<const int> words, int byte_index) {
    if (!has_byte(words, byte_index)) {
        debug("Dang rotten peek8bit(array({}),{}) out of range", size_of(words) - 1, byte_index);
        return 0;
    }
    return words[byte_index / 2] >> byte_shift(byte_index) & low_byte;
}

void poke8bit(std::span<int> words, int byte_index, int value) {
    if (!has_byte(words, byte_index)) {
        debug("Dang rotten poke8bit(array({}),{},{}) out of range", size_of(words) - 1, byte_index, value);
        return;
    }
    if (const int excess = value & ~low_byte; excess != 0)
        debug("Warning: {} is not an 8-bit number. Discarding bits: {}", value, excess);
    const int shift = byte_shift(byte_index);
    int& word = words[byte_index / 2];
    // The shift binds tighter than the &, so the mask keeps the other byte: 0xFF00 for an even
    // index, 0x00FF for an odd one. Poking 0xAB into byte 1 of 0x1234 gives 0xAB34. Bits above the
    // low 16 are cleared.
    word = (word & 0xFF00 >> shift) | (value & low_byte) << shift;
}

std::string array16_to_string(std::span<const int> words, int byte_offset, int length) {
    std::string text;
    // The range is tested here first because peek8bit() would log each byte outside the array.
    for (int i = byte_offset; i < byte_offset + length; ++i)
        text += static_cast<char>(has_byte(words, i) ? peek8bit(words, i) : 0);
    return text;
}

void string_to_array16(std::string_view text, std::span<int> words, int byte_offset) {
    // Bytes go in ascending order, since an even one overwrites the high half that the odd one
    // after it fills. "AB" at offset 0 stores 65, then 66 * 256 + 65 = 16961. The first byte
    // outside the array ends the copy, so a negative offset writes nothing.
    for (int i = 0; i < size_of(text) && has_byte(words, byte_offset + i); ++i) {
        const int byte_index = byte_offset + i;
        int& word = words[byte_index / 2];
        word = byte_index % 2 == 0 ? text[i] : wrap_to_int16(text[i] << 8 | (word & low_byte));
    }
}
