/*
 * Converts the weak, strong and absorb bits of old records into a single damage multiplier.
 */
#include "gamedata/elementals.h"

#include "foundation/bit_arrays.h"
#include "foundation/numbers.h"

float elemental_from_bits(bool weak, bool strong, bool absorbs) {
    constexpr float weak_factor = 2.0F;
    constexpr float strong_factor = 0.12F;
    // The factors combine: weak and strong together give 2.0 * 0.12 = 0.24, which absorbing turns
    // into -0.24.
    const float multiplier = (weak ? weak_factor : 1.0F) * (strong ? strong_factor : 1.0F);
    return absorbs ? -multiplier : multiplier;
}

float old_elemental_at(std::span<const int> words, int first_word, int element) {
    if (!in_range_int(element, 0, old_element_count - 1))
        return 1.0F;
    // The bits are grouped by kind, so element 3 has bits 3, 11 and 19.
    const bool weak = readbit(words, first_word, element);
    const bool strong = readbit(words, first_word, old_element_count + element);
    const bool absorbs = readbit(words, first_word, 2 * old_element_count + element);
    return elemental_from_bits(weak, strong, absorbs);
}
