// The numbering of everything that stands on the battlefield.
#pragma once

#include <array>
#include <bitset>
#include <vector>

// A hero has the number of its party slot, and the enemies follow in the order of the formation's slots.
// The last two kinds are mere sprites.
constexpr int first_foe_slot = 4;
constexpr int first_effect_slot = 12;
constexpr int weapon_sprite_slot = 24;

constexpr int combatant_count = first_effect_slot;
constexpr int effect_count = weapon_sprite_slot - first_effect_slot;
constexpr int battle_sprite_count = weapon_sprite_slot + 1;

constexpr int nobody = -1;

constexpr bool is_party_slot(int slot) {
    return slot >= 0 && slot < first_foe_slot;
}
constexpr bool is_foe_slot(int slot) {
    return slot >= first_foe_slot && slot < first_effect_slot;
}
constexpr bool is_effect_slot(int slot) {
    return slot >= first_effect_slot && slot < weapon_sprite_slot;
}
constexpr bool is_weapon_slot(int slot) {
    return slot == weapon_sprite_slot;
}

template <int first, int end>
constexpr std::array<int, end - first> slot_range() {
    std::array<int, end - first> slots{};
    for (int slot = first; slot < end; ++slot)
        slots[slot - first] = slot;
    return slots;
}

inline constexpr auto hero_slots = slot_range<0, first_foe_slot>();
inline constexpr auto foe_slots = slot_range<first_foe_slot, first_effect_slot>();
inline constexpr auto combatant_slots = slot_range<0, combatant_count>();
inline constexpr auto effect_slots = slot_range<first_effect_slot, weapon_sprite_slot>();

// One bit for each combatant.
using SlotSet = std::bitset<combatant_count>;

// Combatants in the order in which an attack reaches them.
using TargetList = std::vector<int>;

inline TargetList slots_in(SlotSet set) {
    TargetList slots;
    for (const int slot : combatant_slots) {
        if (set[slot])
            slots.push_back(slot);
    }
    return slots;
}

inline int first_slot_in(SlotSet set) {
    for (const int slot : combatant_slots) {
        if (set[slot])
            return slot;
    }
    return nobody;
}
