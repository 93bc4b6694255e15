/*
 * Decides from locks and empty slots which reserve slots are on offer and whether two party slots
 * may trade places.
 */
#include "menus/party/team_rules.h"

#include "world/party.h"

#include <algorithm>

std::vector<int> reserve_choices() {
    std::vector<int> slots;
    for (int slot = active_party_size; slot < party_slot_count; ++slot) {
        if (slot_has_hero(slot) && !hero_lock_bits[slot])
            slots.push_back(slot);
    }
    if (const int empty = first_free_reserve_slot(); empty >= 0)
        slots.push_back(empty);
    return slots;
}

bool may_swap_party_slots(int a, int b) {
    const int active = std::min(a, b);
    const int reserve = std::max(a, b);
    // Swaps within the active party or within the reserve pass without a look at the locks.
    if (active >= active_party_size || reserve < active_party_size)
        return true;
    return !hero_lock_bits[active] && (slot_has_hero(reserve) || count_active_heroes() >= 2);
}
