// What lives in the cave, and in what company.
#include "sample_game/story/story.h"

namespace sample {
namespace {

// Factors for one element in an Elementals set. A plain 1 is passed where an enemy has no leaning,
// as for Dripling and fire.
constexpr float weakness = 2;
constexpr float resistance = 0.5;

// Starts from the neutral set and overwrites two entries, so elements other than fire and water
// keep their neutral values. The order of the arguments matters: fire first, then water.
constexpr Elementals taking(float fire, float water) {
    Elementals elementals = neutral_elementals();
    elementals[element::fire] = fire;
    elementals[element::water] = water;
    return elementals;
}

// Stores each attack number plus one, which leaves 0 to mean an empty place: {bump, nip} becomes
// bump + 1, nip + 1, then zeros. There is no bounds check, so callers must not name more attacks
// than the list holds.
EnemyAttackList choosing_from(std::initializer_list<int> attacks) {
    EnemyAttackList list{};
    int next = 0;
    for (const int attack : attacks)
        list[next++] = attack + 1;
    return list;
}

void add_small_fry(GameDef& game) {
    define(game.enemies, enemy::dripling,
           {.name = "Dripling",
            .sprite = {small_enemy::dripling},
            .stats = stats_of(
                {.hp = 20, .attack = 10, .aim = 20, .defence = 4, .dodge = 4, .will = 4, .speed = 13}),
            .elementals = taking(1, resistance),
            .regular_attacks = choosing_from({attack::bump}),
            .steal = {.item = item::tea, .chance = 100},
            .gold = 4,
            .experience = 20});
    define(game.enemies, enemy::flitter,
           {.name = "Flitter",
            .sprite = {small_enemy::flitter},
            .stats = stats_of(
                {.hp = 14, .attack = 9, .aim = 24, .defence = 2, .dodge = 20, .will = 4, .speed = 18}),
            .regular_attacks = choosing_from({attack::bump, attack::nip}),
            .steal = {.item = item::bun, .chance = 100},
            .gold = 3,
            .experience = 16});
    // Burns at twice the strength and shrugs off half of any water. The cave sign in people.cpp
    // promises that toadstools burn, so keep the two in step.
    define(game.enemies, enemy::puffcap,
           {.name = "Puffcap",
            .sprite = {small_enemy::puffcap},
            .stats = stats_of(
                {.hp = 22, .attack = 11, .aim = 20, .defence = 6, .magic = 11, .will = 2, .speed = 12}),
            .elementals = taking(weakness, resistance),
            .regular_attacks = choosing_from({attack::bump, attack::spores}),
            .steal = {.item = item::salts, .chance = 100},
            .gold = 5,
            .experience = 24,
            .drop = {.item = item::bun, .chance = 40}});
    // The mirror image of Puffcap: fire counts half and water double, which is the "Crabs hate a
    // bath" of the cave sign.
    define(game.enemies, enemy::cinderclaw,
           {.name = "Cinderclaw",
            .sprite = {medium_enemy::cinderclaw},
            .size = EnemySize::medium,
            .stats = stats_of({.hp = 40, .attack = 11, .aim = 20, .defence = 16, .will = 2, .speed = 13}),
            .elementals = taking(resistance, weakness),
            .regular_attacks = choosing_from({attack::pinch}),
            .steal = {.item = item::shell, .chance = 100},
            .gold = 12,
            .experience = 44});
}

void add_vesper(GameDef& game) {
    // A factor below zero turns the sign of fire damage, so fire feeds her instead of hurting.
    // Gran's warning about Spark rests on this.
    constexpr float basks_in_it = -1;
    define(game.enemies, enemy::vesper,
           {.name = "Vesper",
            .sprite = {large_enemy::vesper},
            .size = EnemySize::large,
            .stats = stats_of({.hp = 260,
                               .attack = 21,
                               .aim = 40,
                               .defence = 8,
                               .dodge = 6,
                               .magic = 14,
                               .will = 6,
                               .speed = 19}),
            .elementals = taking(basks_in_it, weakness),
            .flags = {.unescapable = true, .flees = true},
            .regular_attacks = choosing_from({attack::wingbeat, attack::wingbeat, attack::swoop}),
            .steal = {.item = item::tea, .chance = 100},
            .experience = 120,
            .death_sound = sound::wings + 1});
}

// The enemy number is kept plus one, so that slots left out of a formation stay at zero and hold
// nobody.
constexpr FormationSlot at(int x, int y, int enemy) {
    return {.enemy_plus_one = enemy + 1, .x = x, .y = y};
}

void add_formations(GameDef& game) {
    constexpr int step_rate = 8; // a battle in about twelve steps
    // The reference has to stay valid through all the calls of roams, so no other set is added in
    // between.
    FormationSet& roaming = game.formation_sets.emplace_back(FormationSet{.step_rate = step_rate});
    // Defines a formation and enters it once in the roaming set. The formation's own number
    // doubles as its place in that set, so numbers used here must be small enough for the set's
    // list.
    const auto roams = [&](int number, const std::array<FormationSlot, formation_slot_count>& slots) {
        define(game.formations, number,
               {.slots = slots, .backdrop = backdrop::cave, .music_plus_one = song::battle + 1});
        roaming.formations_plus_one[number] = number + 1;
    };
    roams(formation::driplings, {at(84, 92, enemy::dripling), at(52, 126, enemy::dripling)});
    roams(formation::flitters,
          {at(44, 72, enemy::flitter), at(96, 88, enemy::flitter), at(60, 126, enemy::puffcap)});
    roams(formation::puffcaps, {at(56, 94, enemy::puffcap), at(88, 128, enemy::puffcap)});
    roams(formation::cinderclaw, {at(72, 102, enemy::cinderclaw), at(32, 76, enemy::flitter)});
    // Defined directly and not through roams, which keeps Vesper out of the random battles. The
    // last scene starts this fight by its number.
    define(game.formations, formation::vesper,
           {.slots = {at(48, 66, enemy::vesper)},
            .backdrop = backdrop::nest,
            .music_plus_one = song::vesper + 1});
}

} // namespace

void add_enemies(GameDef& game) {
    add_small_fry(game);
    add_vesper(game);
    add_formations(game);
}

} // namespace sample
