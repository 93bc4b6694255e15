// How much damage of each element a hero, an enemy or the wearer of an item takes.
#pragma once

#include "gamedata/general_data.h"

#include <array>
#include <span>

// One multiplier for each element; a negative one heals. Only the first element_count() are in use.
using Elementals = std::array<float, max_elements>;

constexpr Elementals neutral_elementals() {
    Elementals elementals{};
    elementals.fill(1.0F);
    return elementals;
}

// Old games have eight elements, and three bits for each instead of a multiplier.
constexpr int old_element_count = 8;

// Their eight enemy types have become the elements that follow.
constexpr int old_element_and_type_count = 16;

float elemental_from_bits(bool weak, bool strong, bool absorbs);

// The multiplier that the weak, strong and absorb bits from word `first_word` on give an element.
float old_elemental_at(std::span<const int> words, int first_word, int element);
