// The spell lists that a hero has, and what casting from them outside battle takes.
#pragma once

#include "gamedata/heroes.h"

#include <string>
#include <vector>

// The spells of a level-MP list use its counters three by three.
constexpr int spells_per_level = 3;

struct NamedSpellList {
    int index = 0;
    SpellListType type = SpellListType::mp;
    std::string name{};
};

// The lists of the hero's battle menu that have a name, in its order.
std::vector<NamedSpellList> named_spell_lists(int slot);

// Those of them that the spells screen offers; at most spell_list_count.
std::vector<NamedSpellList> field_spell_lists(int slot);

// One place in a list.
struct FieldSpell {
    int attack = -1; // -1 for an empty place
    std::string name{};
    std::string description{};
    std::string cost{}; // "5 MP 20/35", "Level MP 2:  3"
    bool castable = false;
};

FieldSpell field_spell(int slot, const NamedSpellList& list, int place);

// A level-MP spell costs MP as well. Costs in HP, money and items count only in battle.
void pay_for_spell(int slot, const NamedSpellList& list, int place);
