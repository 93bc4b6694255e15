/*
 * Builds temporary Vitals for both fighters, lets deal_hit() work on them as in battle, and copies
 * the current stats back.
 */
#include "battle/field_damage.h"

#include "battle/damage.h"
#include "foundation/numbers.h"

#include <algorithm>

namespace {

Vitals vitals_of(const FieldFighter& fighter) {
    Vitals vitals;
    vitals.cur.assign(fighter.cur);
    vitals.max.assign(fighter.max);
    // An attacker's empty list copies nothing, and a longer list is cut at max_elements.
    std::copy_n(fighter.elementals.begin(), min_int(size_of(fighter.elementals), max_elements),
                vitals.elementals.begin());
    return vitals;
}

} // namespace

bool inflict_outside_battle(FieldFighter& attacker, FieldFighter& target, const AttackDef& attack,
                            int other_targets) {
    Vitals attacker_vitals = vitals_of(attacker);
    Vitals target_vitals = vitals_of(target);
    const HitResult result = deal_hit(attacker_vitals, target_vitals, attack, other_targets);
    // Written back on a miss too, so whatever deal_hit() changed counts.
    attacker.cur = attacker_vitals.cur.plain();
    target.cur = target_vitals.cur.plain();
    return result.kind == HitKind::hit;
}
