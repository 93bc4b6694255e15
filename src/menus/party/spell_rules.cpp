/*
 * Works out which spell lists a hero can open outside battle, what each spell shows and costs, and
 * takes the payment. Lists come from the hero's battle menu, in its order, and are then narrowed
 * for use in the field. Checking and paying share one cost calculation, so the price shown is the
 * price taken.
 */
#include "menus/party/spell_rules.h"

#include "battle/attack_costs.h"
#include "foundation/numbers.h"
#include "gamedata/attacks.h"
#include "gamedata/global_texts.h"
#include "world/party.h"

#include <fmt/core.h>

namespace {

int mp_cost_for(int slot, const AttackDef& attack) {
    // Uses the current focus, so the cost can change along with that stat.
    return focus_adjusted_cost(attack.mp_cost, hero_states[slot].cur[Stat::focus]);
}

} // namespace

std::vector<NamedSpellList> named_spell_lists(int slot) {
    const HeroDef hero = loadherodata(party_slots[slot] - 1);
    std::vector<NamedSpellList> lists;
    // The menu is the outer loop, so its order decides that of the lists. A list that the menu
    // names twice appears twice.
    for (const int entry : battle_menus[slot]) {
        for (int index = 0; index < spell_list_count; ++index) {
            const HeroSpellList& list = hero.spell_lists[index];
            if (entry == battle_menu_spell_list(index) && !list.name.empty())
                lists.push_back({.index = index, .type = list.type, .name = list.name});
        }
    }
    return lists;
}

std::vector<NamedSpellList> field_spell_lists(int slot) {
    const bool hide_empty = loadherodata(party_slots[slot] - 1).hide_empty_spell_lists;
    std::vector<NamedSpellList> lists = named_spell_lists(slot);
    std::erase_if(lists, [&](const NamedSpellList& list) {
        // Only lists paid for with MP or level MP remain.
        const bool chosen_by_player = list.type == SpellListType::mp || list.type == SpellListType::level_mp;
        return !chosen_by_player || (hide_empty && count_list_spells(slot, list.index) == 0);
    });
    // Repeated menu entries can make more lists than a hero has; the surplus at the end is
    // dropped.
    lists.resize(min_int(size_of(lists), spell_list_count));
    return lists;
}

FieldSpell field_spell(int slot, const NamedSpellList& list, int place) {
    const int attack_plus_one = spell_lists[slot][list.index][place];
    // A place without a spell gives the default result, with nothing filled in.
    if (attack_plus_one <= 0)
        return {};
    const AttackDef attack = loadattackdata(attack_plus_one - 1);
    const HeroState& hero = hero_states[slot];
    FieldSpell spell{.attack = attack_plus_one - 1, .name = attack.name, .description = attack.description};

    bool affordable = false;
    if (list.type == SpellListType::level_mp) {
        // Levels count from 0 here and from 1 on screen, so the first spells_per_level places show
        // level 1.
        const int level = place / spells_per_level;
        affordable = level_mp[slot][level] != 0;
        spell.cost = fmt::format("{} {}:  {}", global_text(Text::level_mp), level + 1, level_mp[slot][level]);
    } else {
        const int cost = mp_cost_for(slot, attack);
        affordable = hero.cur[Stat::mp] >= cost;
        spell.cost =
            fmt::format("{} {} {}/{}", cost, global_text(Text::mp), hero.cur[Stat::mp], hero.max[Stat::mp]);
    }
    // Having the means is not enough: the attack must allow use outside battle, and the hero's HP
    // must not be zero.
    spell.castable = affordable && attack.flags.usable_outside_battle && hero.cur[Stat::hp] != 0;
    return spell;
}

// Does not check the price or the place itself, so the place must hold a spell that field_spell
// found castable.
void pay_for_spell(int slot, const NamedSpellList& list, int place) {
    HeroState& hero = hero_states[slot];
    const int cost = mp_cost_for(slot, loadattackdata(spell_lists[slot][list.index][place] - 1));
    // Subtracts in 64 bits because a cost may be negative and give MP back. From 10 MP, a cost of
    // -5 gives 15, which a maximum of 12 cuts to 12.
    const int left = saturate_to_int32(std::int64_t{hero.cur[Stat::mp]} - cost);
    hero.cur[Stat::mp] = min_int(max_int(left, 0), hero.max[Stat::mp]);
    // Level MP is taken on top of the MP cost. Since field_spell tests only the counter for such
    // lists, MP can fall short and then stops at 0.
    if (list.type == SpellListType::level_mp) {
        int& counter = level_mp[slot][place / spells_per_level];
        counter = wrapping_sub(counter, 1);
    }
}
