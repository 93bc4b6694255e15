/*
 * Works out the MP cost of an attack and tests, without spending anything, whether its user can
 * pay.
 */
#include "battle/attack_costs.h"

#include "battle/slots.h"
#include "battle/vitals.h"
#include "foundation/numbers.h"
#include "gamedata/attacks.h"
#include "world/inventory.h"
#include "world/party.h"

#include <algorithm>

namespace {

bool party_has(const AttackItemCost& cost) {
    return cost.item_plus_one <= 0 || count_inventory_item(cost.item_plus_one) >= cost.count;
}

} // namespace

int focus_adjusted_cost(int cost, int focus) {
    if (focus <= 0)
        return cost;
    // Cost 15 with focus 30 gives 15 - floor(4.5) = 11; cost 10 with focus 150 gives -5, a refund.
    // The 64-bit product cannot overflow.
    return saturate_to_int32(cost - floor_div64(std::int64_t{cost} * focus, 100));
}

bool can_afford_attack(const AttackDef& attack, int slot, const Vitals& vitals,
                       std::optional<int> spell_level) {
    if (attack.flags.blocked_by_mute && vitals.has_status(status_register::mute))
        return false;
    if (vitals.cur[Stat::mp] < focus_adjusted_cost(attack.mp_cost, vitals.cur[Stat::focus]))
        return false;
    // Enemies are done here: level MP and items are asked of heroes only.
    if (!is_party_slot(slot))
        return true;
    if (spell_level && level_mp[slot][*spell_level] < 1)
        return false;
    return std::ranges::all_of(attack.item_costs, party_has);
}
