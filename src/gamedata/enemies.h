// Enemy definitions, in the ".dt1" lump and in its working copy.
#pragma once

#include "gamedata/elementals.h"
#include "gamedata/sprite_choice.h"
#include "gamedata/stats.h"

#include <array>
#include <span>
#include <string>
#include <vector>

// Scripts change enemies and formations in copies of the lumps, and battles read those copies.
enum class RecordSource { game, working_copy };

constexpr int enemy_name_limit = 16;

enum class EnemySize { small, medium, large };

// How often something can be stolen. Any negative value means never, and any positive one always.
namespace steal_limit {
constexpr int never = -1;
constexpr int once = 0;
constexpr int unlimited = 1;
} // namespace steal_limit

// Death sounds other than a sound + 1. Any negative one is silent.
namespace death_sound {
constexpr int silent = -1;
constexpr int of_the_game = 0;
} // namespace death_sound

// The rare item is rolled for only when the roll for the usual one fails. Chances are in percent.
struct EnemyLoot {
    int item = 0;
    int chance = 0;
    int rare_item = 0;
    int rare_chance = 0;

    bool operator==(const EnemyLoot&) const = default;
};

// Each rule names an enemy + 1, of which `count` appear.
struct EnemySpawns {
    int count = 0;
    int on_death = 0;
    int on_non_elemental_death = 0;
    int when_alone = 0;
    int on_non_elemental_hit = 0;
    std::array<int, max_elements> on_elemental_hit{};

    bool operator==(const EnemySpawns&) const = default;
};

// Each entry is an attack + 1.
using EnemyAttackList = std::array<int, 5>;

struct EnemyFlags {
    bool harmed_by_cures = false;
    bool gives_up_turn_without_mp = false;
    bool leader = false;
    bool unescapable = false;
    bool dies_without_leader = false;
    bool flees = false; // runs off instead of fading
    bool untargetable_by_enemies = false;
    bool untargetable_by_heroes = false;
    bool not_needed_for_victory = false;
    bool never_steps = false;
    bool not_counted_for_alone = false;

    bool operator==(const EnemyFlags&) const = default;
};

struct EnemyDef {
    std::string name{};
    SpriteChoice sprite{};
    EnemySize size = EnemySize::small;
    SpritePoint cursor_offset{}; // leftward from the middle, and down from the top
    Stats stats{};
    Elementals elementals = neutral_elementals();
    EnemyFlags flags{};

    EnemyAttackList regular_attacks{};
    EnemyAttackList desperation_attacks{};
    EnemyAttackList alone_attacks{};
    std::array<int, max_elements> elemental_counters{}; // each an attack + 1
    Stats stat_counters{};                              // likewise
    EnemySpawns spawns{};

    int steal_limit = steal_limit::once;
    EnemyLoot steal{};
    int gold = 0;
    int experience = 0;
    EnemyLoot drop{};

    int death_fade_plus_one = 0; // 0: the game's default
    int death_fade_time = 0;     // 0: the default for the fade and the size
    int death_sound = death_sound::of_the_game;

    bool operator==(const EnemyDef&) const = default;
};

// An enemy that the file does not hold comes from a record of zeros.
EnemyDef loadenemydata(int enemy, RecordSource source);

// The multipliers are stored in the current form only, so saving an old game's enemy loses them.
bool saveenemydata(const EnemyDef& definition, int enemy, RecordSource source);

void clear_enemydef(EnemyDef& definition);

// What follows is for code that works on the record as stored.

namespace enemy_word {
constexpr int name = 0;
constexpr int steal_limit = 17;
constexpr int death_fade = 22;
constexpr int death_fade_time = 23;
constexpr int picture = 53;
constexpr int palette = 54;
constexpr int size = 55;
constexpr int bits = 74;
constexpr int elementals = 239; // two words each
} // namespace enemy_word

std::string enemy_file(RecordSource source);

// Always as many words as the larger of the game's and our own record has.
std::vector<int> loadenemyraw(int enemy, RecordSource source);
bool saveenemyraw(std::span<const int> record, int enemy, RecordSource source);

void clear_enemy_buffer(std::span<int> record);
float enemy_elemental_from_bits(std::span<const int> record, int element);
