// The party: who is in each of its slots, and all that is kept about them. A slot argument must be valid.
#pragma once

#include "gamedata/heroes.h"
#include "gamedata/sprite_choice.h"
#include "gamedata/stats.h"

#include <array>
#include <bitset>
#include <string>

constexpr int party_slot_count = 41;
constexpr int last_party_slot = party_slot_count - 1;
constexpr int active_party_size = 4; // the first slots walk and fight; the others are the reserve
constexpr int equipment_slot_count = 5;
constexpr int weapon_slot = 0;
constexpr int level_mp_count = 8;
constexpr int battle_menu_length = 6;

// A battle menu entry is an attack + 1, 0 for nothing, or one of these.
constexpr int battle_menu_items = -10;
constexpr int battle_menu_spell_list(int list) {
    return -1 - list;
}

struct HeroState {
    Stats cur;
    Stats max;
    int lev = 0;
    int lev_gain = 0; // by the last award of experience; negative when levels were lost
    SpriteChoice wep{.palette = 0};
    SpriteChoice in_battle{.palette = 0};
    int def_wep = 0; // item + 1
    SpriteChoice walkabout{.palette = 0};
    bool rename_on_status = false;
};

struct HeroExperience {
    int gathered = 0; // toward the next level
    int needed = 0;
};

using LevelMp = std::array<int, level_mp_count>;
using SpellList = std::array<int, spells_per_list>; // attack + 1, or 0

template <typename T>
using PerPartySlot = std::array<T, party_slot_count>;

// A hero leaves by clearing its party_slots entry alone; the rest stays until the slot is filled again.
extern PerPartySlot<int> party_slots; // hero + 1, or 0
extern PerPartySlot<HeroState> hero_states;
extern PerPartySlot<std::string> hero_names;
extern PerPartySlot<std::array<int, equipment_slot_count>> equipment; // item + 1, or 0
extern PerPartySlot<LevelMp> level_mp;
extern PerPartySlot<std::array<int, battle_menu_length>> battle_menus;
extern PerPartySlot<std::array<SpellList, spell_list_count>> spell_lists;
extern PerPartySlot<HeroExperience> hero_exp;
extern std::bitset<party_slot_count> hero_lock_bits;

// Bit list * spells_per_list + entry is set for each spell that the last level-up taught.
extern PerPartySlot<std::bitset<spell_list_count * spells_per_list>> learned_spell_bits;

// Empties every slot, for a new or loaded game.
void clear_party();

inline bool slot_has_hero(int slot) {
    return party_slots[slot] > 0;
}

// The heroes in slots 0..last_slot.
int count_party_members(int last_slot);
int count_active_heroes();
int free_party_slots();

// Every search gives -1 when it finds nothing.
int first_free_active_slot();
int first_free_reserve_slot();
int last_free_reserve_slot();
int first_free_party_slot();

constexpr int any_hero = -1;
int find_hero_slot(int hero_plus_one, int first = 0, int last = last_party_slot, int step = 1);

// A rank counts the occupied active slots from 0, so it is also the number of the hero's walker.
int nth_active_party_slot(int rank);
int active_hero_by_rank(int rank);
int active_rank_of_hero(int hero); // of two copies the later one counts

int average_party_level();

// The level of the hero's definition, or the party's average where that names none.
constexpr int default_join_level = -1;

// May open the rename screen. The caller reloads the walkabouts.
void add_hero_to_slot(int hero_plus_one, int slot, int level = default_join_level);

// Both reload the walkabouts when they move somebody.
void swap_party_slots(int a, int b);
void fill_empty_active_party();

// The refill that an inn gives.
void restore_party_stats();

int stat_at_level(int level, int at_level_0, int at_level_99);

// The value, lowered to the game's cap for that stat when it has one.
int capped_stat(int stat, int value);

// Teaches the attack wherever the hero's definition lists it with this learn value, which is 0 for items.
bool trylearn(int slot, int attack_plus_one, int learn_value);
int count_list_spells(int slot, int list);

// One tick of typing a name; true when the text changed.
bool edit_string_with_keys(std::string& text, int max_length);
