/*
 * Keeps the party in parallel arrays indexed by slot, with the active heroes first and the reserve
 * after them. A slot is occupied when its party_slots entry is above 0, and the counts, ranks and
 * searches are worked out from that each time instead of being stored. add_hero_to_slot() fills a
 * slot from the hero's definition, and swap_party_slots() moves all of its data together. A new
 * per-slot array has to join for_each_slot_array(), or swapping would leave it behind.
 */
#include "world/party.h"

#include "battle/experience.h"
#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/items.h"
#include "graphics/input/keyboard.h"
#include "menus/party/rename_screen.h"
#include "world/level_mp.h"
#include "world/walker_drawing.h"

#include <algorithm>
#include <utility>

PerPartySlot<int> party_slots;
PerPartySlot<HeroState> hero_states;
PerPartySlot<std::string> hero_names;
PerPartySlot<std::array<int, equipment_slot_count>> equipment;
PerPartySlot<LevelMp> level_mp;
PerPartySlot<std::array<int, battle_menu_length>> battle_menus;
PerPartySlot<std::array<SpellList, spell_list_count>> spell_lists;
PerPartySlot<HeroExperience> hero_exp;
std::bitset<party_slot_count> hero_lock_bits;
PerPartySlot<std::bitset<spell_list_count * spells_per_list>> learned_spell_bits;

namespace {

constexpr int empty_slot = 0;
constexpr int last_active_slot = active_party_size - 1;

// The one list of the per-slot arrays, so that clearing and swapping cannot miss one.
void for_each_slot_array(const auto& action) {
    action(party_slots);
    action(hero_states);
    action(hero_names);
    action(equipment);
    action(level_mp);
    action(battle_menus);
    action(spell_lists);
    action(hero_exp);
    action(learned_spell_bits);
}

// A negative level asks for the definition's default, and a negative default for the party's
// average: -1 with a default of 5 gives 5, with a default of -1 the average.
int joining_level(const HeroDef& hero, int level) {
    if (level >= 0)
        return level;
    return hero.default_level >= 0 ? hero.default_level : average_party_level();
}

HeroState starting_state(const HeroDef& hero, const ItemDef& weapon, int level) {
    Stats stats;
    for (int stat = 0; stat < stat_count; ++stat) {
        // Added in 64 bits and then saturated, so a large weapon bonus cannot overflow the stat.
        const std::int64_t own = stat_at_level(level, hero.level_0_stats[stat], hero.level_99_stats[stat]);
        stats[stat] = saturate_to_int32(own + weapon.bonuses[stat]);
    }
    return {.cur = stats,
            .max = stats,
            .lev = level,
            .wep = weapon.weapon,
            .in_battle = hero.battle,
            .def_wep = hero.default_weapon + 1,
            .walkabout = hero.walkabout,
            .rename_on_status = hero.rename_on_status};
}

// With spell lists 0 and 2 named, the menu is the weapon attack, -1, -3, -10, 0, 0. The weapon,
// all lists and the items entry must fit into battle_menu_length, as nothing here checks the
// index.
std::array<int, battle_menu_length> starting_battle_menu(const HeroDef& hero, const ItemDef& weapon) {
    std::array<int, battle_menu_length> menu{};
    int entry = 0;
    menu[entry++] = std::max(weapon.weapon_attack_plus_one, 1);
    for (int list = 0; list < spell_list_count; ++list) {
        if (!hero.spell_lists[list].name.empty())
            menu[entry++] = battle_menu_spell_list(list);
    }
    menu[entry] = battle_menu_items;
    return menu;
}

} // namespace

void clear_party() {
    for_each_slot_array([](auto& array) { array.fill({}); });
    // The lock bits are handled apart from the arrays because a std::bitset has no fill() and its
    // elements cannot be bound as plain references.
    hero_lock_bits.reset();
}

int count_party_members(int last_slot) {
    int count = 0;
    for (int slot = 0; slot <= std::min(last_slot, last_party_slot); ++slot)
        count += slot_has_hero(slot) ? 1 : 0;
    return count;
}

int count_active_heroes() {
    return count_party_members(last_active_slot);
}

int free_party_slots() {
    return party_slot_count - count_party_members(last_party_slot);
}

int first_free_active_slot() {
    return find_hero_slot(empty_slot, 0, last_active_slot);
}

int first_free_reserve_slot() {
    return find_hero_slot(empty_slot, active_party_size, last_party_slot);
}

int last_free_reserve_slot() {
    return find_hero_slot(empty_slot, last_party_slot, active_party_size, -1);
}

int first_free_party_slot() {
    return find_hero_slot(empty_slot);
}

// The sign of the step decides which way the end is compared, so a downward search needs first
// above last. The step must not be 0. Searching for 0 finds empty slots.
int find_hero_slot(int hero_plus_one, int first, int last, int step) {
    for (int slot = first; step > 0 ? slot <= last : slot >= last; slot += step) {
        if (hero_plus_one == any_hero ? slot_has_hero(slot) : party_slots[slot] == hero_plus_one)
            return slot;
    }
    return -1;
}

int nth_active_party_slot(int rank) {
    int passed = 0;
    for (int slot = 0; slot < active_party_size; ++slot) {
        // The rank advances only on occupied slots: with heroes in slots 0, 2 and 3, rank 1 is
        // slot 2.
        if (slot_has_hero(slot) && passed++ == rank)
            return slot;
    }
    return -1;
}

int active_hero_by_rank(int rank) {
    const int slot = nth_active_party_slot(rank);
    return slot < 0 ? -1 : party_slots[slot] - 1;
}

int active_rank_of_hero(int hero) {
    for (int rank = count_active_heroes() - 1; rank >= 0; --rank) {
        if (active_hero_by_rank(rank) == hero)
            return rank;
    }
    return -1;
}

int average_party_level() {
    double sum = 0;
    for (int slot = 0; slot < active_party_size; ++slot) {
        if (slot_has_hero(slot))
            sum += hero_states[slot].lev;
    }
    // Levels 4, 5 and 9 give 6. An empty active party gives 0, as the divisor is at least 1.
    return round_to_int(sum / std::max(count_active_heroes(), 1));
}

void add_hero_to_slot(int hero_plus_one, int slot, int level) {
    const HeroDef hero = loadherodata(hero_plus_one - 1);
    const ItemDef weapon = load_item(hero.default_weapon);
    // Settled before the slot is filled, so that a newcomer does not count toward the average it
    // joins at.
    level = joining_level(hero, level);

    party_slots[slot] = hero_plus_one;
    hero_states[slot] = starting_state(hero, weapon, level);
    hero_names[slot] = hero.name;
    equipment[slot] = {};
    equipment[slot][weapon_slot] = hero_states[slot].def_wep;
    battle_menus[slot] = starting_battle_menu(hero, weapon);
    compute_level_mp(slot, level);
    hero_exp[slot] = {.needed = exp_needed_for_level(level)};
    hero_lock_bits[slot] = false;

    // A newcomer knows the spells of its level, but has not just learned them.
    spell_lists[slot] = {};
    // The lists must be empty by now: trylearn() fills only entries that are 0, and spells of the
    // slot's former hero would otherwise remain.
    learn_level_spells(slot, OutgrownSpells::keep);
    learned_spell_bits[slot].reset();

    // Last, when the slot is completely filled and the rename screen has a name to start from.
    if (hero.rename_on_joining)
        rename_hero_screen(slot, Renaming::required);
}

void swap_party_slots(int a, int b) {
    for_each_slot_array([a, b](auto& array) { std::swap(array[a], array[b]); });
    const bool a_was_locked = hero_lock_bits[a];
    hero_lock_bits[a] = hero_lock_bits[b];
    hero_lock_bits[b] = a_was_locked;
    reload_party_walkabouts();
}

// Acts only when the first hero found is in the reserve: one in slot 7 trades places with slot 0.
// With no hero at all the search gives -1 and nothing moves.
void fill_empty_active_party() {
    const int from = find_hero_slot(any_hero);
    if (from >= active_party_size)
        swap_party_slots(from, 0);
}

// Refills the active heroes only. The fallen are revived as well, unless the preference excludes
// them.
void restore_party_stats() {
    for (int slot = 0; slot < active_party_size; ++slot) {
        HeroState& hero = hero_states[slot];
        if (!slot_has_hero(slot) ||
            (hero.cur[Stat::hp] <= 0 && preference(Preference::inns_skip_dead_heroes)))
            continue;
        hero.cur[Stat::hp] = hero.max[Stat::hp];
        hero.cur[Stat::mp] = hero.max[Stat::mp];
        compute_level_mp(slot, hero.lev);
    }
}

// From 0 to 100, level 50 has growth (1 + 0.8) * 50 = 90, and 90 * 100 / 275.222 + 0.1 is about
// 32.8, which rounds to 33. The span is taken as a double, so that extreme stats cannot overflow.
int stat_at_level(int level, int at_level_0, int at_level_99) {
    if (level < 0)
        return 0;
    // The curve steepens with the level, and reaches this at level 99.
    constexpr double full_growth = 275.222;
    const double growth = (level / 50.0 + 0.8) * level;
    const double span = static_cast<double>(at_level_99) - at_level_0;
    return round_to_int(growth * (span / full_growth) + at_level_0 + 0.1);
}

int capped_stat(int stat, int value) {
    const int cap = gen[gen_word::stat_caps + stat];
    return cap > 0 ? std::min(value, cap) : value;
}

bool trylearn(int slot, int attack_plus_one, int learn_value) {
    if (!slot_has_hero(slot)) {
        debug("trylearn fail on empty party slot {}", slot);
        return false;
    }
    const HeroDef hero = loadherodata(party_slots[slot] - 1);
    const HeroSpell wanted{.attack_plus_one = attack_plus_one, .level_plus_one = learn_value};
    bool learned = false;
    for (int list = 0; list < spell_list_count; ++list) {
        for (int entry = 0; entry < spells_per_list; ++entry) {
            int& known = spell_lists[slot][list][entry];
            // Both the attack and the learn value must match, so a spell listed for a level is not
            // taught by an item. A spell already known leaves the result false.
            if (known == 0 && hero.spell_lists[list].spells[entry] == wanted) {
                known = attack_plus_one;
                learned = true;
            }
        }
    }
    return learned;
}

int count_list_spells(int slot, int list) {
    return spells_per_list - static_cast<int>(std::ranges::count(spell_lists[slot][list], 0));
}

bool edit_string_with_keys(std::string& text, int max_length) {
    const std::string before = text;
    if (pressed(Key::backspace) && !text.empty())
        text.pop_back();
    text += keys_to_text();
    // Cuts the text to the limit but never pads it. With a limit of 3, typing x after Bob gives
    // Bob again, which counts as unchanged.
    text.resize(clamp_int(max_length, 0, size_of(text)));
    return text != before;
}
