// Which heroes the player may move about in the party.
#pragma once

#include <vector>

// The party slots of the reserve heroes who are not locked, then the lowest empty reserve slot if there is
// one.
std::vector<int> reserve_choices();

// A locked hero stays in the active party, and the last one there cannot be swapped for nobody.
bool may_swap_party_slots(int a, int b);
