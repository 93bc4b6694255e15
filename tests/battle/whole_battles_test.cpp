// Battles as a player meets them: from run_battle() to its result, by keys and by what the screen shows.
#include "foundation/value_stacks.h"
#include "game_builder/starter_game.h"
#include "script/plot_strings.h"
#include "script/timers.h"
#include "support/arena.h"
#include "world/game_lifecycle.h"
#include "world/inventory.h"
#include "world/main_loop.h"
#include "world/random_battles.h"

#include <gtest/gtest.h>

namespace {

// Runs whole battles through Play: a GameDef is set up, run_battle(0) is started as the game's
// task, keys are pressed, and shown text marks how far the battle has come. The checks then read
// both the outcome and global state such as gold, hero_states and the inventory, which the battle
// shares with the tests. State that must be in place when the battle begins goes into prepare,
// which runs after Play is built and before the start. The started task writes to outcome through
// this, so a Fight must stay where it is while its battle runs.
struct Fight {
    Play game;
    std::optional<BattleOutcome> outcome;

    explicit Fight(
        const GameDef& definition, const std::function<void()>& prepare = [] {})
        : game(definition) {
        prepare();
        game.start([this] { outcome = run_battle(0); });
    }

    // Takes the first command, and the target that is offered.
    void attack() {
        ASSERT_TRUE(game.wait_for_text("Item"));
        game.press(Key::enter, 2);
    }

    // A failed assertion leaves only this function: the key is not pressed, but the calling test
    // goes on.
    void read(std::string_view text) {
        ASSERT_TRUE(game.wait_for_text(text, 200)) << text << " is not in\n" << game.text();
        game.press(Key::enter);
    }

    // A battle still running after these frames gives nullopt, which equals no outcome, so a hang
    // fails the comparison.
    std::optional<BattleOutcome> result(int frames = 200) {
        return game.finish(frames) ? outcome : std::nullopt;
    }
};

// The Blob dies of one hit, and always drops a Potion.
GameDef easy_game() {
    GameDef game = battle_game();
    game.enemies[0].stats[Stat::hp] = 10;
    game.enemies[0].drop = {.item = add(game.items, {.name = "Potion"}), .chance = 100};
    return game;
}

// Must match the place easy_game() gives the Potion: index 1, asked for as 2.
constexpr int potion_plus_one = 2;

} // namespace

TEST(Battles, PayGoldExperienceSpellsAndItemsPageByPage) {
    GameDef game = easy_game();
    game.enemies[0].gold = 25;
    // Shared by Ann and Bo, 250 gives 125 each. A share for the empty slot 2 would make it 83.
    game.enemies[0].experience = 250;
    // Attacks are stored here as index plus one, while the drop above takes the plain index.
    game.heroes[0].spell_lists[1].spells[5] = {add(game.attacks, {.name = "Spark"}) + 1, 3};
    game.heroes.push_back(game.heroes[0]);
    game.heroes[1].name = "Bo";
    Fight fight(game, [] {
        add_hero_to_slot(2, 1, 0);
        hero_states[2].lev_gain = 1; // left behind by a hero who has gone
        hero_names[2] = "Ghost";
    });
    fight.attack();

    ASSERT_TRUE(fight.game.wait_for_text("Found 25 Gold!"));
    EXPECT_FALSE(fight.game.shows("100/100"));
    fight.read("Gained 125 Exp!");
    ASSERT_TRUE(fight.game.wait_for_text("3 levels for Ann"));
    // No key is pressed between Ann's line and Bo's, so both have to stand on one page, where a
    // line for the stale slot would show too.
    EXPECT_FALSE(fight.game.shows("Ghost"));
    for (const char* page : {"3 levels for Bo", "Ann learned Spark", "Bo learned Spark", "Found a Potion"})
        fight.read(page);

    EXPECT_EQ(fight.result(5), BattleOutcome::won);
    EXPECT_EQ(gold, 25);
    EXPECT_EQ(count_inventory_item(potion_plus_one), 1);
    for (const int slot : {0, 1}) {
        EXPECT_EQ(hero_states[slot].lev, 3);
        // Three levels use up exactly the 125 gained, so nothing is left towards the next, which
        // needs 70.
        EXPECT_EQ(hero_exp[slot].gathered, 0);
        EXPECT_EQ(hero_exp[slot].needed, 70);
        EXPECT_GT(hero_states[slot].cur[Stat::hp], 100);
        EXPECT_EQ(hero_states[slot].cur[Stat::hp], hero_states[slot].max[Stat::hp]);
    }
}

TEST(Battles, WithoutEnemiesAreWonWithoutAKey) {
    GameDef game = battle_game();
    game.formations[0] = {};
    EXPECT_EQ(Fight(game).result(10), BattleOutcome::won);
    // A battle has to leave the value stack as empty as it found it, on this short path too.
    EXPECT_EQ(stack_size_bytes(), 0);
}

TEST(Battles, AreLostWhenTheKillingBlowCostsTheLastHeroItsLife) {
    GameDef game = easy_game();
    // The cost equals Ann's full 100 HP, so the blow that kills the Blob kills her as well, and
    // the loss outranks the win.
    game.attacks[0].hp_cost = 100;
    Fight fight(game);
    fight.attack();
    EXPECT_EQ(fight.result(), BattleOutcome::wiped_out);
    EXPECT_EQ(hero_states[0].cur[Stat::hp], 0);
    EXPECT_EQ(stack_size_bytes(), 0);
}

TEST(Battles, LeaveOnlyHpAndMpChanged) {
    GameDef game = battle_game();
    AttackDef weaken = sure_attack("Weaken");
    weaken.target_stat = static_cast<int>(Stat::attack);
    // Weaken lowers Attack, not HP, then always chains into attacks[0], which takes the HP. Once
    // 93/100 shows, Attack has therefore already been lowered.
    weaken.chain = {.attack_plus_one = 1, .chance = 100};
    game.enemies[0].regular_attacks = {add(game.attacks, weaken) + 1};
    game.enemies[0].stats[Stat::attack] = 12;
    game.enemies[0].stats[Stat::speed] = 20;
    Fight fight(game);
    ASSERT_TRUE(fight.game.wait_for_text("93/100"));
    fight.game.press(Key::f4);

    EXPECT_EQ(fight.result(0), BattleOutcome::fled);
    EXPECT_EQ(hero_states[0].cur[Stat::hp], 93);
    // Back at 10 after the weakening, while the lost 7 HP stay lost.
    EXPECT_EQ(hero_states[0].cur[Stat::attack], 10);
    EXPECT_EQ(stack_size_bytes(), 0);
}

TEST(Battles, CanBeFledByHoldingCancelButNotByTheRunKeyAlone) {
    Fight fight(battle_game());
    fight.game.hold(Key::tab, 300);
    EXPECT_TRUE(fight.game.busy());
    // The key stays down through the frames that result() runs.
    hold_key(Key::escape);
    EXPECT_EQ(fight.result(300), BattleOutcome::fled);
}

TEST(Battles, WithAnUnescapableEnemyEndOnlyByTheDebugKey) {
    GameDef game = battle_game();
    game.enemies[0].flags.unescapable = true;
    Fight fight(game);
    hold_key(Key::tab);
    // With Tab held, three presses bring no message; the fourth does.
    fight.game.press(Key::escape, 3);
    EXPECT_FALSE(fight.game.shows("CANNOT RUN!"));
    fight.game.press(Key::escape);
    EXPECT_TRUE(fight.game.shows("CANNOT RUN!"));

    // Longer than the 300 frames within which a battle without this flag is fled.
    fight.game.hold(Key::escape, 500);
    EXPECT_TRUE(fight.game.busy());
    fight.game.press(Key::f4);
    EXPECT_EQ(fight.result(0), BattleOutcome::fled);
}

TEST(Battles, OnceWonCannotBeFledAndNeverLeaveNegativeGold) {
    GameDef game = easy_game();
    // 20 - 50 would be -30, but the total stops at 0.
    game.enemies[0].gold = -50;
    game.enemies[0].experience = 1;
    Fight fight(game, [] { gold = 20; });
    fight.attack();
    ASSERT_TRUE(fight.game.wait_for_text("Gained 1 Exp!"));
    fight.game.press(Key::f4);
    hold_key(Key::escape);
    EXPECT_EQ(fight.result(), BattleOutcome::won);
    EXPECT_EQ(gold, 0);
    EXPECT_EQ(count_inventory_item(potion_plus_one), 1);
}

TEST(Battles, ThatATimerEndsCountAsWonAndKeepOnlyWhatWasEarned) {
    GameDef game = easy_game();
    game.enemies[0].gold = 25;
    const auto set_timer = [](int seconds) {
        script_timers[3] = {.count = seconds,
                            .speed = 18,
                            .trigger = timer_trigger::nothing,
                            .flags = timer_flag::ends_battle,
                            .string_plus_one = 1};
    };
    Fight fight(game, [&] { set_timer(2); });
    // The timer's string_plus_one of 1 means this string, index 0.
    plotstrings[0].text = "Hurry";
    ASSERT_TRUE(fight.game.wait_for_text("Hurry"));
    // Five letters of 10 each, counted back from 320, plus 1: x is 271.
    EXPECT_EQ(fight.game.find("Hurry")->x, 320 - 5 * 10 + 1);
    EXPECT_EQ(fight.result(), BattleOutcome::won);
    EXPECT_EQ(gold, 0);

    // Long enough for the Blob to die first, so this time the gold and the Potion are kept.
    set_timer(20);
    // outcome still holds the first battle's win, but result() passes it on only if this run
    // finishes.
    fight.game.start([&] { fight.outcome = run_battle(0); });
    fight.attack();
    EXPECT_EQ(fight.result(500), BattleOutcome::won);
    EXPECT_EQ(gold, 25);
    EXPECT_EQ(count_inventory_item(potion_plus_one), 1);
}

TEST(Battles, StandStillUnderThePauseBanner) {
    Fight fight(battle_game());
    fight.game.press(Key::num_lock);
    fight.game.tick(200);
    EXPECT_TRUE(fight.game.shows("PAUSE"));
    fight.game.press(Key::a);
    fight.game.tick(3);
    EXPECT_FALSE(fight.game.shows("PAUSE"));
    // Had battle time passed during the 200 paused ticks, the command menu could be up by now.
    EXPECT_FALSE(fight.game.shows("Item"));
}

TEST(Battles, BeginAtRandomInTheWildsAndReturnToTheMap) {
    GameDef definition = starter_game({"@,,"});
    definition.formation_sets = {{.step_rate = 200, .formations_plus_one = {1}}};
    Play game(definition);
    game.walk(Key::right, 2);
    ASSERT_TRUE(game.wait_for_text("100/100"));
    EXPECT_EQ(last_formation, 0);
    // Enter serves for commands, targets and result pages alike. The limit keeps an endless battle
    // from hanging the test.
    for (int presses = 0; presses < 2000 && last_battle_result != 1; ++presses)
        game.press(Key::enter);
    EXPECT_EQ(last_battle_result, 1);
    game.tick(3);
    // The menu opens only if the map has control again.
    game.press(Key::escape);
    EXPECT_TRUE(game.wait_for_text("Status", 5));
}
