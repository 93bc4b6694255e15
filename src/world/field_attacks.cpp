/*
 * Applies attacks to heroes outside battle. use_attack_outside_battle() gathers the heroes who can
 * receive the attack, applies it to each and then checks whether the cursor still points at a
 * valid target. For each receiver, caster and target are turned into fighters, the damage code
 * works on those, and only the target's results go back into the party.
 * attack_usable_outside_battle() is the one test of validity behind both the gathering and the
 * cursor.
 */
#include "world/field_attacks.h"

#include "battle/elemental_resists.h"
#include "battle/field_damage.h"
#include "foundation/numbers.h"
#include "gamedata/attacks.h"
#include "gamedata/general_data.h"
#include "world/menu_sounds.h"
#include "world/party.h"

#include <algorithm>
#include <vector>

namespace {

// The column is a pointer to member, so one function averages both current and maximum stats.
// Empty slots count in neither sum nor divisor: 10, 20 and 33 beside an empty slot give 63 / 3 =
// 21. The divisor is at least 1, which leaves zeros for a party without heroes.
Stats average_active_stats(Stats HeroState::*column) {
    Stats average;
    for (int stat = 0; stat < stat_count; ++stat) {
        double sum = 0;
        for (int slot = 0; slot < active_party_size; ++slot) {
            if (slot_has_hero(slot))
                sum += (hero_states[slot].*column)[stat];
        }
        average[stat] = round_to_int(sum / std::max(count_active_heroes(), 1));
    }
    return average;
}

FieldFighter fighter_of(int slot) {
    if (slot == average_caster)
        return {.cur = average_active_stats(&HeroState::cur), .max = average_active_stats(&HeroState::max)};
    return {.cur = hero_states[slot].cur, .max = hero_states[slot].max};
}

// Outside battle an attack never misses, and a change to a stat other than HP or MP is for good.
AttackDef field_version_of(int attack_number) {
    AttackDef attack = loadattackdata(attack_number);
    attack.aim_class = AimClass::never_misses;
    if (attack.target_stat > static_cast<int>(Stat::mp))
        attack.flags.may_exceed_maximum = true;
    return attack;
}

std::vector<int> receivers(int attack, int cursor, FieldTargets targets) {
    std::vector<int> slots{cursor};
    if (targets == FieldTargets::whole_party)
        slots = {0, 1, 2, 3};
    // Filters a single hero as well, so the list is empty when the cursor itself is no valid
    // target.
    std::erase_if(slots, [attack](int slot) { return !attack_usable_outside_battle(slot, attack); });
    return slots;
}

} // namespace

bool attack_usable_outside_battle(int slot, int attack) {
    // Comes first because the slot is used as an index further down, and a cursor may be
    // no_attack_target.
    if (!valid_index(party_slots, slot) || !slot_has_hero(slot))
        return false;
    if (attack < no_attack || attack > gen[gen_word::last_attack])
        return false;

    const int hp = hero_states[slot].cur[Stat::hp];
    if (attack == no_attack)
        return hp != 0;
    switch (loadattackdata(attack).target_class) {
    // The three cases differ in HP: this class accepts any hero present, the next only the fallen,
    // and all others need HP that is not zero.
    case TargetClass::own_side_with_fallen:
        return true;
    case TargetClass::fallen_heroes:
        return hp <= 0;
    default:
        return hp != 0;
    }
}

int next_attack_target_slot(int direction, int cursor, int attack, TargetSearch search) {
    // Starting at 1 leaves the cursor's own slot for the last step, so a lone valid hero is found
    // again instead of nobody.
    const int first_step = search == TargetSearch::from_cursor ? 0 : 1;
    for (int step = first_step; step < first_step + active_party_size; ++step) {
        // The floored remainder wraps both ways. With four slots, 3 + 1 gives 0, and 0 - 1 gives 3
        // where the plain remainder would be -1.
        const int slot = floor_mod(cursor + std::int64_t{step} * direction, active_party_size);
        if (attack_usable_outside_battle(slot, attack))
            return slot;
    }
    return no_attack_target;
}

bool use_attack_outside_battle(int attack, int& cursor, int caster, FieldTargets targets) {
    const std::vector<int> slots = receivers(attack, cursor, targets);
    if (slots.empty())
        return false;
    // The list was fixed before the first effect, so every receiver is treated with the same
    // target count even if the attack changes who is valid.
    for (const int slot : slots)
        apply_attack_outside_battle(caster, slot, attack, size_of(slots));
    // The search begins at the cursor, which therefore stays put while its hero is still valid.
    // After reviving a hero with an attack for the fallen, it moves to the next fallen one, or
    // becomes no_attack_target.
    cursor = next_attack_target_slot(1, cursor, attack, TargetSearch::from_cursor);
    return true;
}

void apply_attack_outside_battle(int caster, int target, int attack, int target_count) {
    const AttackDef definition = field_version_of(attack);
    FieldFighter attacker = fighter_of(caster);
    FieldFighter receiver = fighter_of(target);
    receiver.elementals = compute_hero_elemental_resists(target);
    // The last argument counts the other targets: 0 for a single hero, 2 for a group of three.
    inflict_outside_battle(attacker, receiver, definition, target_count - 1);

    HeroState& hero = hero_states[target];
    hero.cur = receiver.cur;
    // For stats other than HP and MP the new current value also becomes the maximum, which makes
    // the change last: 20 raised by 5 is stored as 25 in both columns.
    for (int stat = 0; stat < stat_count; ++stat)
        hero.max[stat] = is_hp_or_mp(stat) ? receiver.max[stat] : receiver.cur[stat];
    menu_sound(definition.sound_plus_one);
}
