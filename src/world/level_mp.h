// The eight counters from which level-MP spells are cast.
#pragma once

// Refills a party slot's counters for a level.
void compute_level_mp(int slot, int level);
