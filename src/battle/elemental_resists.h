// How strongly each element affects a hero, given what it wears.
#pragma once

#include <span>
#include <vector>

// Games store these numbers. Any other merges to 0.
enum class MergeMethod { blend, product, sum };

// Values that are not finite are passed over.
float merge_elemental_values(std::span<const float> values, MergeMethod method);

// One multiplier for each of the game's elements: 1 is normal, 0 immune, and a negative one absorbs.
std::vector<float> compute_hero_elemental_resists(int slot);
