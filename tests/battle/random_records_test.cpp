// Battles made of random records and played with random keys. Most of what this finds, the sanitizers report.
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "foundation/value_stacks.h"
#include "game_builder/starter_game.h"
#include "support/arena.h"
#include "world/inventory.h"

#include <gtest/gtest.h>

namespace {

// Attacks, enemies and items each number this many, so a tame word of 0 to 11 names an existing
// record.
constexpr int record_count = 12;

// One generator supplies both the records and the keys, so a seed replays a whole session. Adding
// or moving a single draw changes everything drawn after it.
class Dice {
public:
    explicit Dice(int seed) : generator_{static_cast<std::uint64_t>(seed)} {}

    int below(int n) { return static_cast<int>(generator_.next() % n); }

    // Mostly small enough to mean something, and now and then anything.
    int word(int wild_percent) {
        constexpr int extremes[] = {-32768, -1, 100, 1000, 32767};
        // Half of the wild words come from the table and half from the full range of -32768 to
        // 32767. At 0 percent this branch is not taken.
        if (below(100) < wild_percent)
            return below(2) ? extremes[below(std::size(extremes))] : below(65536) - 32768;
        // Zero makes up 1/3 + 2/3 * 1/12 = 7/18 of the tame words.
        return below(3) == 0 ? 0 : below(record_count);
    }

    void fill(std::span<int> words, int wild_percent) {
        for (int& value : words)
            value = word(wild_percent);
    }

private:
    RandomGenerator generator_;
};

// The loaded words only lend the record its length, since fill overwrites each of them. The fields
// set after the conversion keep the attack usable.
void scramble_attack(Dice& dice, int number, int wildness) {
    std::vector<int> words = loadattackbuffer(number);
    dice.fill(words, wildness);
    AttackDef attack = convertattackdata(words);

    // Random words would leave most attacks without a target or a flag, and few chains would ever be
    // followed.
    attack.target_class = static_cast<TargetClass>(dice.below(2) ? 0 : dice.word(wildness));
    attack.target_setting = static_cast<TargetSetting>(dice.below(6));
    attack.target_stat = dice.below(2) ? 0 : dice.word(wildness) + 4;
    attack.hits = dice.below(4);
    // Walks the flags as a row of bools, which requires the struct to hold nothing but bool
    // members.
    for (bool& flag : std::span(reinterpret_cast<bool*>(&attack.flags), sizeof attack.flags))
        flag = dice.below(12) == 0;
    for (AttackChain* chain : {&attack.chain, &attack.else_chain, &attack.instead_chain})
        chain->chance = dice.below(70);
    // Three attacks in four drop the random rules and costs that could keep them from taking
    // effect.
    if (dice.below(4) != 0) {
        attack.fail_rules = {};
        attack.item_costs = {};
        attack.transform_enemy_plus_one = 0;
    }
    save_attack(attack, number);
}

// Works in two passes. The raw words must be saved first, because loadenemydata reads them back
// from the working copy before the fields are tuned.
void scramble_enemy(Dice& dice, int number, int wildness) {
    std::vector<int> words = loadenemyraw(number, RecordSource::working_copy);
    dice.fill(words, wildness);
    saveenemyraw(words, number, RecordSource::working_copy);

    EnemyDef enemy = loadenemydata(number, RecordSource::working_copy);
    enemy.stats[Stat::speed] = dice.below(80);
    // One enemy in four keeps its random HP, which may be zero or negative, so some arrive dead.
    if (dice.below(4) != 0)
        enemy.stats[Stat::hp] = 1 + dice.below(60);
    if (dice.below(2))
        enemy.elementals = neutral_elementals();
    if (dice.below(2))
        enemy.spawns = {};
    for (bool& flag : std::span(reinterpret_cast<bool*>(&enemy.flags), sizeof enemy.flags))
        flag = dice.below(10) == 0;
    saveenemydata(enemy, number, RecordSource::working_copy);
}

// Overwrites formation 0, the one that run_battle(0) plays.
void scramble_formation(Dice& dice, int wildness) {
    Formation formation{.backdrop = dice.word(wildness),
                        .extra_backdrop_frames = dice.word(wildness),
                        .backdrop_frame_ticks = dice.word(wildness)};
    for (FormationSlot& slot : formation.slots)
        slot = {dice.word(wildness), dice.word(wildness), dice.word(wildness)};
    save_formation(formation, 0, RecordSource::working_copy);
}

// Scripts can give a hero any 32-bit stat.
void scramble_party(Dice& dice, int wildness) {
    for (int slot = 0; slot < active_party_size; ++slot) {
        // Heroes of the previous battle still stand here, so the slot is emptied first.
        party_slots[slot] = 0;
        // Slot 0 is never skipped, which gives every battle at least one hero.
        if (slot > 0 && dice.below(4) == 0)
            continue;
        add_hero_to_slot(1, slot, 0);
        hero_states[slot].cur[Stat::speed] = 100;
        if (dice.below(100) < wildness) {
            Stats& stats = dice.below(2) ? hero_states[slot].cur : hero_states[slot].max;
            // The bound is exclusive, so extra_hits itself is left alone.
            stats[dice.below(static_cast<int>(Stat::extra_hits))] = dice.below(2) ? int32_max : int32_min;
        }
        battle_menus[slot] = {dice.word(wildness), dice.word(wildness), -1, -2, -3, battle_menu_items};
        for (SpellList& list : spell_lists[slot])
            dice.fill(list, wildness);
        add_inventory_items(dice.below(record_count) + 1, 1);
    }
}

// Item 1 uses attack 0 and item 11 uses attack 10, because the field holds the attack's number
// plus one.
GameDef game_to_scramble() {
    GameDef game = battle_game();
    game.attacks.resize(record_count);
    game.enemies.resize(record_count);
    for (int item = 1; item < record_count; ++item)
        add(game.items, {.name = "Thing", .battle_attack_plus_one = item, .use = ItemUse::consumed});
    game.heroes[0].spell_lists[1].type = SpellListType::level_mp;
    game.heroes[0].spell_lists[2].type = SpellListType::random;
    return game;
}

class RandomBattles : public testing::TestWithParam<int> {};

} // namespace

TEST_P(RandomBattles, NeverCrashAndLeaveTheStackAsTheyFoundIt) {
    constexpr int battles = 9;
    constexpr int frames = 500;
    constexpr Key keys[] = {Key::enter, Key::enter, Key::enter,    Key::enter,  Key::up,
                            Key::down,  Key::down,  Key::left,     Key::escape, Key::right,
                            Key::f11,   Key::end,   Key::page_down};
    Dice dice(GetParam());
    Play game(game_to_scramble(), {.seed = GetParam()});
    // This marker is the stack's only content. After each battle the size must still be 4 bytes,
    // and at the end the value must be intact.
    stack_push32(12345);

    for (int battle = 0; battle < battles; ++battle) {
        // Runs through 0, 15 and 30 percent, three times over.
        const int wildness = battle % 3 * 15;
        for (int number = 0; number < record_count; ++number) {
            scramble_attack(dice, number, wildness);
            scramble_enemy(dice, number, wildness);
        }
        scramble_formation(dice, wildness);
        scramble_party(dice, wildness);
        gen[gen_word::rule_bits] = dice.below(2048);
        for (const int word : {gen_word::harm_text_frames, gen_word::damage_cap, gen_word::enemy_death_fade})
            gen[word] = dice.word(wildness);

        game.start([] { run_battle(0); });
        for (int frame = 0; frame < frames && game.busy(); ++frame)
            game.press(keys[dice.below(std::size(keys))]);
        // If the random keys have not ended the battle, F4 with Enter gets another 500 frames to
        // do so.
        for (int frame = 0; frame < frames && game.busy(); ++frame)
            game.press_with(Key::f4, Key::enter);
        // An assertion that stops the test, since the next battle cannot start while this one is
        // running.
        ASSERT_FALSE(game.busy()) << "battle " << battle;
        ASSERT_EQ(stack_size_bytes(), 4) << "battle " << battle;
    }
    EXPECT_EQ(stack_pop32(), 12345);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomBattles, testing::Range(0, 4));
