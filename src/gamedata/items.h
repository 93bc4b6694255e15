// Item definitions, in the ".itm" lump.
#pragma once

#include "gamedata/elementals.h"
#include "gamedata/sprite_choice.h"
#include "gamedata/stats.h"

#include <array>
#include <span>
#include <string>
#include <vector>

constexpr int item_name_limit = 8;
constexpr int item_info_limit = 35;

// A hero wears an item of kind k in equipment slot k - 1.
enum class EquipKind { none, weapon, armour_1, armour_2, armour_3, armour_4 };

enum class ItemUse {
    unlimited,
    consumed,
    kept, // can be neither thrown away nor sold
};

// Tags that mirror where the party keeps the item; 0 and 1 mean none.
struct ItemTags {
    int have = 0;
    int in_inventory = 0;
    int equipped = 0;
    int equipped_by_active_hero = 0;

    bool operator==(const ItemTags&) const = default;
};

// The number of heroes for whom an item says whether they may equip it.
constexpr int item_wearer_count = 64;

struct ItemDef {
    std::string name{};
    std::string info{};
    int value = 0;
    int battle_attack_plus_one = 0; // performed when the item is used in battle
    int weapon_attack_plus_one = 0; // values below 1 count as 1
    EquipKind equip_kind = EquipKind::none;
    int taught_spell_plus_one = 0;
    int field_use = 0; // outside battle, unless it teaches: an attack + 1, or a text box negated
    SpriteChoice weapon{};
    Stats bonuses{};
    std::array<bool, item_wearer_count> wearers{}; // by hero definition; see can_equip()
    ItemUse use = ItemUse::unlimited;
    ItemTags tags{};
    GripPoints handle_points{};
    Elementals elementals = neutral_elementals();

    bool operator==(const ItemDef&) const = default;
};

// Whether the item allows that hero definition, which may be any number, to equip it.
bool can_equip(const ItemDef& item, int hero);

// An item that the game does not have is logged and comes from a record of zeros.
ItemDef load_item(int item);

// The multipliers are stored in the current form only.
bool save_item(const ItemDef& definition, int item);

// One multiplier for each of the game's elements.
std::vector<float> loaditemelementals(int item);

// The words of a record, for code that works on the record as stored.
namespace item_word {
constexpr int name = 0;
constexpr int info = 9;
constexpr int value = 46;
constexpr int battle_attack = 47;
constexpr int weapon_attack = 48;
constexpr int equip_kind = 49;
constexpr int taught_spell = 50;
constexpr int field_use = 51;
constexpr int weapon_picture = 52;
constexpr int weapon_palette = 53;
constexpr int bonuses = 54;
constexpr int wearer_bits = 66;
constexpr int old_elemental_bits = 70;
constexpr int use = 73;
constexpr int tags = 74;
constexpr int handle_points = 78;
constexpr int elementals = 82; // two words each
} // namespace item_word

// Always as many words as the larger of the game's and our own record has.
std::vector<int> loaditemdata(int item);
bool saveitemdata(std::span<const int> record, int item);

float item_elemental_from_bits(std::span<const int> record, int element);
