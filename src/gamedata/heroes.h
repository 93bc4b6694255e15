// Hero definitions, in the ".dt0" lump.
#pragma once

#include "gamedata/elementals.h"
#include "gamedata/sprite_choice.h"
#include "gamedata/stats.h"

#include <array>
#include <string>
#include <string_view>

constexpr int hero_name_limit = 16;
constexpr int spell_list_count = 4;
constexpr int spells_per_list = 24;
constexpr int spell_list_name_limit = 10;

// A default level that asks for the average of the active party.
constexpr int party_average_level = -1;

enum class SpellListType { mp, level_mp, random };

struct HeroSpell {
    int attack_plus_one = 0;
    int level_plus_one = 0; // 0: learned only from items or scripts

    bool operator==(const HeroSpell&) const = default;
};

struct HeroSpellList {
    std::string name{}; // a list without one is not offered
    SpellListType type = SpellListType::mp;
    std::array<HeroSpell, spells_per_list> spells{};

    bool operator==(const HeroSpellList&) const = default;
};

// Tags that mirror the hero's place in the party; 0 and 1 mean none.
struct HeroTags {
    int have = 0;
    int alive = 0;
    int leader = 0;
    int active = 0;

    bool operator==(const HeroTags&) const = default;
};

struct HeroDef {
    std::string name{};
    SpriteChoice battle{};
    SpriteChoice walkabout{};
    SpriteChoice portrait{.picture = no_picture};
    int default_level = party_average_level;
    int default_weapon = 0; // an item
    Stats level_0_stats{};
    Stats level_99_stats{};
    std::array<HeroSpellList, spell_list_count> spell_lists{};
    Elementals elementals = neutral_elementals();
    HeroTags tags{};
    int max_name_length = 0; // for renaming; 0 means hero_name_limit
    GripPoints hand_points{};

    bool rename_on_joining = false;
    bool rename_on_status = false;
    bool hide_empty_spell_lists = false;

    // The record's remaining bits, which begin with the old elemental ones; see old_elemental_at().
    std::array<int, 3> other_bits{};

    bool operator==(const HeroDef&) const = default;
};

// A hero that the game does not have is logged and blank.
HeroDef loadherodata(int hero);
bool saveherodata(const HeroDef& definition, int hero);

// The same with any file.
HeroDef DeSerHeroDef(std::string_view file, int hero);
bool SerHeroDef(std::string_view file, const HeroDef& definition, int hero);

// For code that works on the record as stored.
namespace hero_word {
constexpr int hand_points = 297;
} // namespace hero_word
