// How strongly each element affects a hero, given what it wears.
#pragma once

#include <vector>

// One multiplier for each of the game's elements: 1 is normal, 0 immune, and a negative one absorbs.
std::vector<float> compute_hero_elemental_resists(int slot);
