/*
 * Turns experience into levels, and levels into stats and spells. award_hero_exp raises the level
 * and leaves the number gained in lev_gain; recalc_hero_level_stats must follow, as it reads that
 * number to raise the maxima, teach spells and refill HP and MP. set_hero_experience runs the same
 * two steps from a total instead of an amount. Results go straight into the shared party state for
 * the slot.
 */
#include "battle/experience.h"

#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/heroes.h"
#include "gamedata/items.h"
#include "world/level_mp.h"
#include "world/party.h"

#include <algorithm>

namespace {

constexpr int exp_for_first_level = 30;
constexpr int max_exp_per_level = 1'000'000;

int next_exp_step(int needed) {
    // From 30 the steps go to 41 and then 54, each rounded before the next is worked out.
    return std::min(round_to_int(needed * 1.2 + 5), max_exp_per_level);
}

// What the hero's equipment adds to each stat for every level gained.
Stats equipment_growth(int slot) {
    Stats growth;
    if (!preference(Preference::equipment_bonuses_grow_with_levels))
        return growth;
    for (const int item_plus_one : equipment[slot]) {
        if (item_plus_one <= 0)
            continue;
        const Stats bonuses = load_item(item_plus_one - 1).bonuses;
        for (int stat = 0; stat < stat_count; ++stat)
            growth[stat] += bonuses[stat];
    }
    return growth;
}

void grow_maxima(int slot) {
    HeroState& hero = hero_states[slot];
    const HeroDef definition = loadherodata(party_slots[slot] - 1);
    const Stats from_equipment = equipment_growth(slot);
    // The level before the award, which is right only while lev_gain still holds the gain of that
    // award.
    const int old_level = saturate_to_int32(std::int64_t{hero.lev} - hero.lev_gain);

    for (int stat = 0; stat < stat_count; ++stat) {
        const auto at = [&](int level) -> std::int64_t {
            return stat_at_level(level, definition.level_0_stats[stat], definition.level_99_stats[stat]);
        };
        // The maximum grows by a difference and is not set from the curve, so earlier changes to
        // it last. If the curve goes from 40 to 50 over two levels and equipment adds 2 a level,
        // the growth is 10 + 4 = 14.
        const std::int64_t growth =
            at(hero.lev) - at(old_level) + std::int64_t{hero.lev_gain} * from_equipment[stat];
        hero.max[stat] = capped_stat(stat, saturate_to_int32(hero.max[stat] + growth));
        // HP and MP are left for refill_after_level_change, as the game may choose not to refill
        // them.
        if (!is_hp_or_mp(stat))
            hero.cur[stat] = hero.max[stat];
    }
}

LevelRefill refill_after_level_change(int slot) {
    HeroState& hero = hero_states[slot];
    const LevelRefill refill{.hp = !preference(Preference::no_hp_refill_on_level_up),
                             .mp = !preference(Preference::no_mp_refill_on_level_up)};
    if (refill.hp)
        hero.cur[Stat::hp] = hero.max[Stat::hp];
    if (refill.mp) {
        hero.cur[Stat::mp] = hero.max[Stat::mp];
        compute_level_mp(slot, hero.lev);
    }
    return refill;
}

} // namespace

// What a hero at this level needs to reach the next: 30 at level 0, 41 at level 1. The loop can
// stop at the cap, since further steps would stay there.
int exp_needed_for_level(int level) {
    int needed = exp_for_first_level;
    for (int reached = 0; reached < level && needed < max_exp_per_level; ++reached)
        needed = next_exp_step(needed);
    return needed;
}

// The sum of all steps up to the level, so level 2 takes 30 + 41 = 71. One step may carry it past
// the 32-bit limit, hence the wider total.
int total_exp_for_level(int level) {
    std::int64_t total = 0;
    int needed = exp_for_first_level;
    for (int reached = 0; reached < level && total < int32_max; ++reached) {
        total += needed;
        needed = next_exp_step(needed);
    }
    return saturate_to_int32(total);
}

void award_hero_exp(int slot, int amount) {
    HeroState& hero = hero_states[slot];
    HeroExperience& exp = hero_exp[slot];
    const int level_cap = gen[gen_word::level_cap];
    // Cleared before the early return, or a hero who gains nothing would have the last gain
    // applied again.
    hero.lev_gain = 0;
    if (!slot_has_hero(slot) || hero.lev >= level_cap)
        return;

    std::int64_t gathered = std::int64_t{exp.gathered} + amount;
    // A new hero given 80 pays 30 for level 1 and 41 for level 2, and keeps 9 towards the 54 for
    // level 3.
    while (gathered >= exp.needed && hero.lev < level_cap) {
        gathered -= exp.needed;
        ++hero.lev;
        ++hero.lev_gain;
        exp.needed = exp_needed_for_level(hero.lev);
    }
    // At the level cap the remainder is dropped.
    exp.gathered = hero.lev < level_cap ? saturate_to_int32(gathered) : 0;
}

LevelRefill recalc_hero_level_stats(int slot, OutgrownSpells spells) {
    // Cleared here as well as in learn_level_spells, for the heroes who return before reaching it.
    learned_spell_bits[slot].reset();
    if (hero_states[slot].lev_gain == 0 || !slot_has_hero(slot))
        return {};
    // The maxima must grow before the refill, which copies them into the current values.
    grow_maxima(slot);
    learn_level_spells(slot, spells);
    return refill_after_level_change(slot);
}

void learn_level_spells(int slot, OutgrownSpells spells) {
    learned_spell_bits[slot].reset();
    if (!slot_has_hero(slot))
        return;
    const HeroDef definition = loadherodata(party_slots[slot] - 1);
    for (int list = 0; list < spell_list_count; ++list) {
        for (int entry = 0; entry < spells_per_list; ++entry) {
            const HeroSpell spell = definition.spell_lists[list].spells[entry];
            if (spell.attack_plus_one <= 0 || spell.level_plus_one <= 0)
                continue;
            int& known = spell_lists[slot][list][entry];
            // The level is stored plus one, so 1 means known from level 0.
            const bool reached = hero_states[slot].lev >= spell.level_plus_one - 1;
            // A spell is learned only into an empty entry, so whatever else stands there is kept.
            // Forgetting likewise removes an entry only if it still holds this very spell.
            if (reached && known == 0) {
                known = spell.attack_plus_one;
                learned_spell_bits[slot].set(list * spells_per_list + entry);
            } else if (!reached && spells == OutgrownSpells::forget && known == spell.attack_plus_one) {
                known = 0;
            }
        }
    }
}

void set_hero_experience(int slot, int total, OutgrownSpells spells) {
    HeroState& hero = hero_states[slot];
    const int old_level = hero.lev;
    const int old_level_total = total_exp_for_level(old_level);
    // At level 2, whose total is 71, a new total of 80 keeps the level and awards 9. A total of 50
    // starts over from level 0 and reaches level 1 with 20 left.
    const bool restarts = total < old_level_total;
    if (restarts) {
        hero.lev = 0;
        hero_exp[slot].needed = exp_for_first_level;
    }
    hero_exp[slot].gathered = 0;
    award_hero_exp(slot, restarts ? total : total - old_level_total);

    // A hero who restarts climbs again from level 0, and its maxima grow by that whole climb on top of their
    // old values, as games expect. One set back to level 0 climbs nothing, and keeps its maxima and spells.
    recalc_hero_level_stats(slot, spells);
    if (restarts) {
        // The net change, which can be negative: from level 2 down to 1 it is 1 - 2 = -1. It has
        // to wait until the stats are done, as they need the gain of the climb itself.
        hero.lev_gain = wrapping_sub(hero.lev_gain, old_level);
        learned_spell_bits[slot].reset();
    }
}

int count_living_party_heroes() {
    int count = 0;
    for (int slot = 0; slot < active_party_size; ++slot)
        count += slot_has_hero(slot) && hero_states[slot].cur[Stat::hp] > 0 ? 1 : 0;
    return count;
}
