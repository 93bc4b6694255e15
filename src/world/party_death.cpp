/*
 * Looks at the active slots only: heroes in reserve cannot save the party, and an empty active
 * party counts as dead.
 */
#include "world/party_death.h"

#include "world/party.h"

bool party_all_dead() {
    for (int slot = 0; slot < active_party_size; ++slot) {
        const HeroState& hero = hero_states[slot];
        const bool fallen = hero.cur[Stat::hp] <= 0 && hero.max[Stat::hp] > 0;
        if (slot_has_hero(slot) && !fallen)
            return false;
    }
    return true;
}
