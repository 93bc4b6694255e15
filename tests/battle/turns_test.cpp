// What goes on inside a battle: turns, menus, the queue, animations, and enemies that come and go.
#include "battle/elemental_resists.h"
#include "battle/enemy_choice.h"
#include "foundation/random.h"
#include "foundation/value_stacks.h"
#include "game_builder/starter_game.h"
#include "support/arena.h"
#include "support/scratch.h"
#include "world/game_lifecycle.h"
#include "world/inventory.h"
#include "world/tags.h"

#include <gmock/gmock.h>

#include <algorithm>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The starter game's first attack. Fields that end in plus_one need hit + 1, as 0 means none
// there.
constexpr int hit = 0;
constexpr int blob = first_foe_slot;
// The starter game has one item, so the Potion added next is item 1.
constexpr int potion_plus_one = 2;

// The first number of a slot is the enemy's number plus one, followed by x and y. The Targeting
// tests depend on these places: the second blob is the lowest and leftmost, the third the highest
// and rightmost.
GameDef three_blobs() {
    GameDef game = battle_game();
    game.formations[0].slots = {{{1, 60, 80}, {1, 20, 120}, {1, 110, 50}}};
    return game;
}

// The Potion heals 20 after a delay of 5.
GameDef game_with_potion() {
    GameDef game = battle_game();
    AttackDef heal = sure_attack("Heal");
    heal.target_class = TargetClass::own_side_with_fallen;
    // The base is a flat 100 and defence is left out, so -80 percent leaves 20 whoever uses it.
    heal.base_stat = BaseStat::hundred;
    heal.damage_class = DamageClass::no_defence;
    heal.extra_percent = -80;
    heal.delay = 5;
    heal.flags.cure = true;
    // The attack is added while the item is being built, so its number is known in time for the
    // field, which holds it plus one.
    add(game.items, {.name = "Potion",
                     .info = "Heals a little",
                     .battle_attack_plus_one = add(game.attacks, heal) + 1,
                     .use = ItemUse::consumed});
    return game;
}

// Meant as the setup step of an Arena. The hero is hurt so that a heal of 20 can be seen.
void two_potions() {
    add_inventory_items(potion_plus_one, 2);
    hero_states[0].cur[Stat::hp] = 50;
}

// Leaves the cursor on the targets.
void choose_potion(Arena& arena) {
    // End goes to the last menu entry, the items. The first Enter opens it and the second picks
    // the Potion, so a third is still needed to confirm the target.
    arena.wait_for_menu();
    arena.press({Key::end, Key::enter, Key::enter});
}

// Home comes first because an earlier choice may have left the cursor on another entry. The second
// Enter confirms the suggested target.
void attack_by_keys(Arena& arena) {
    arena.wait_for_menu();
    arena.press({Key::home, Key::enter, Key::enter});
    arena.play_out_attack();
}

void second_hero() {
    add_hero_to_slot(1, 1, 0);
}

} // namespace

// A meter takes 1000 points and gains the speed each frame: at speed 20 hero 1 is ready after 50
// frames, and hero 0, at 10, after 50 more.
TEST(ReadyMeters, FillBySpeedAndCancelPassesTheMenuOn) {
    Arena arena(battle_game(), [] {
        second_hero();
        hero_states[1].cur[Stat::speed] = 20;
    });
    EXPECT_EQ(arena.wait_for_menu(), 50);
    EXPECT_EQ(arena.battle.menu.hero, 1);
    EXPECT_EQ(arena.wait_until([&] { return arena.hero(0).ready; }), 50);
    // The empty key adds a frame in which the menu opens for the next hero. The hero who cancelled
    // stays ready and does not have to fill the meter again.
    arena.press({Key::escape, Key::none});
    EXPECT_EQ(arena.battle.menu.hero, 0);
    EXPECT_TRUE(arena.hero(1).ready);

    // Hero 0 has the menu open, so under this preference five frames add nothing to the foe's
    // meter.
    set_preference(Preference::pause_battle_in_all_menus, true);
    arena.foe().vitals.cur[Stat::speed] = 10;
    arena.tick(5);
    EXPECT_EQ(arena.foe().ready_meter, 0);
}

TEST(Statuses, PoisonStrikesByTheFrameAndStunWearsOffByTheSecond) {
    Arena arena(battle_game(), second_hero);
    arena.foe().vitals.cur[status_register::poison] = 998;
    // Starts the count from zero. 214 frames give 1498, and the 215th passes 1500.
    arena.foe().poison_counter = 0;
    EXPECT_EQ(arena.wait_until([&] { return arena.foe().hp() == 998; }), 215) << "1500 at 7 a frame";

    // Stunned while choosing targets: the next hero must not inherit the choice.
    const int stunned = arena.battle.menu.hero;
    // Enter moves on to choosing a target. The stun then strikes in the middle of that choice.
    arena.press({Key::enter});
    arena.hero(stunned).vitals.cur[status_register::stun] = 997;
    // The two heroes are in slots 0 and 1, so 1 - stunned is the other one. Later checks make no
    // sense if the menu has not moved, hence the assertion.
    ASSERT_NE(arena.wait_until([&] { return arena.battle.menu.hero == 1 - stunned; }, 20), -1);
    EXPECT_EQ(arena.battle.targeting.attack, nullptr);
    EXPECT_NEAR(arena.wait_until([&] { return arena.hero(stunned).ready; }), 2 * 19, 1);
}

TEST(HeroMenus, UseUpAnItemOnlyWhenItsAttackRuns) {
    Arena arena(game_with_potion(), two_potions);
    choose_potion(arena);
    // Backs out of choosing a target. The ordinary attack that follows shows that the Potion was
    // not queued, as both are still there.
    arena.press({Key::escape});
    attack_by_keys(arena);
    EXPECT_EQ(count_inventory_item(potion_plus_one), 2);

    choose_potion(arena);
    arena.press({Key::enter});
    arena.play_out_attack();
    EXPECT_EQ(arena.hero().hp(), 70);
    EXPECT_EQ(count_inventory_item(potion_plus_one), 1);

    // The last one vanishes while its attack waits, which cancels that attack and no other.
    choose_potion(arena);
    arena.press({Key::enter});
    // The Potion's attack has a delay of 5, which leaves time to take the item away between the
    // order and the use.
    delete_inventory_items(potion_plus_one, 1);
    attack_by_keys(arena);
    EXPECT_EQ(arena.hero().hp(), 70);
    // Two ordinary attacks of 10 each have landed, so the one ordered beside the cancelled Potion
    // was not lost.
    EXPECT_EQ(arena.foe().hp(), 980);
}

// The menu shows 9 rows of 3 items, so a page moves the cursor by 27. From 1 it goes to 28, in the
// tenth row, and the view scrolls by just one row, to 3. The last of 600 slots is 599, and the
// last possible top is 600 - 27 = 573. Moves beyond either end leave the cursor in place or keep
// its column.
TEST(HeroMenus, PageThroughTheWholeInventory) {
    Arena arena(game_with_potion(), two_potions);
    const HeroMenu& menu = arena.battle.menu;
    arena.wait_for_menu();
    arena.press({Key::end, Key::enter});
    EXPECT_TRUE(arena.game.shows("Heals a little"));
    // Slot 1 is empty, so Enter does nothing there and the menu stays open for the page key.
    arena.press({Key::right, Key::enter, Key::page_down});
    EXPECT_FALSE(arena.game.shows("Heals a little"));
    EXPECT_EQ(std::pair(menu.item_cursor, menu.item_top), std::pair(28, 3));
    arena.press({Key::end, Key::left, Key::page_down, Key::down});
    EXPECT_EQ(std::pair(menu.item_cursor, menu.item_top), std::pair(598, 573));
    arena.press({Key::home, Key::down, Key::right, Key::page_up});
    EXPECT_EQ(std::pair(menu.item_cursor, menu.item_top), std::pair(1, 0));
}

TEST(HeroMenus, ChargeSpellsTheirMpAndTheirLevel) {
    GameDef game = battle_game();
    AttackDef spark = sure_attack("Spark");
    spark.mp_cost = 8;
    HeroDef& ann = game.heroes[0];
    // Hides the first list, so a single Down reaches Runes. The test would open the wrong list
    // otherwise.
    ann.hide_empty_spell_lists = true;
    ann.spell_lists[0].name = "Empty";
    ann.spell_lists[1] = {.name = "Runes", .type = SpellListType::level_mp};
    // Spell 4 lies one row down and one column right in rows of three, which is what the keys in
    // cast do. The second number is the level at which it is learned plus one, so the hero knows
    // it from the start.
    ann.spell_lists[1].spells[4] = {add(game.attacks, spark) + 1, 1};
    // One cast is available at the second level, which the menu shows as level 2 because it counts
    // from one.
    Arena arena(game, [] { level_mp[0] = {0, 1}; });

    const auto cast = [&] {
        arena.wait_for_menu();
        EXPECT_FALSE(arena.game.shows("Empty"));
        arena.press({Key::down, Key::enter, Key::down, Key::right});
        EXPECT_TRUE(arena.game.shows("Level MP 2:")) << arena.game.text();
        arena.press({Key::enter, Key::enter});
        arena.play_out_attack();
    };
    cast();
    cast();
    // The 12 MP left would pay for another 8, so it is the level MP that refuses the second cast.
    EXPECT_EQ(arena.battle.menu.mode, MenuMode::spells) << "the second one is refused";
    EXPECT_EQ(arena.foe().hp(), 990);
    EXPECT_EQ(arena.hero().vitals.cur[Stat::mp], 12);
    EXPECT_EQ(level_mp[0][1], 0);
}

TEST(HeroMenus, PickFromARandomListByWalkingItsFilledRows) {
    GameDef game = battle_game();
    HeroSpellList& luck = game.heroes[0].spell_lists[0];
    luck = {.name = "Luck", .type = SpellListType::random};
    // The filled rows have gaps between them, so a draw that simply indexed the list would often
    // hit an empty row.
    for (const auto& [row, name] : {std::pair(3, "Three"), {10, "Ten"}, {20, "Twenty"}})
        luck.spells[row] = {add(game.attacks, sure_attack(name)) + 1, 1};
    Arena arena(game);
    arena.wait_for_menu();

    // The first draw gives the row to start from, the second how many spells on to go.
    static double roll = 0;
    replace_random_source([] { return roll; });
    for (const auto& [draws, spell] : {std::pair(0.5, "Three"), {0.3, "Ten"}}) {
        // Both draws return the same number, so each value leads to one fixed spell.
        roll = draws;
        arena.press({Key::down, Key::enter});
        ASSERT_NE(arena.battle.targeting.attack, nullptr);
        EXPECT_EQ(arena.battle.targeting.attack->name, spell) << draws;
        // Escape leaves the targeting, and Up puts the menu cursor back where the next round's
        // Down expects it.
        arena.press({Key::escape, Key::up});
    }
    // Puts the usual random source back, as the replacement would otherwise outlive this test.
    replace_random_source(nullptr);
}

TEST(Targeting, MovesToTheNearestAndSpreadsOffTheSide) {
    GameDef game = three_blobs();
    game.attacks[hit].target_setting = TargetSetting::one_or_all;
    Arena arena(game);
    const Targeting& targeting = arena.battle.targeting;
    arena.wait_for_menu();
    // The first Down goes to the second blob, at y 120. Nothing lies below it, so the second Down
    // has no effect.
    arena.press({Key::enter, Key::down, Key::down});
    EXPECT_EQ(targeting.cursor, blob + 1);
    // Two steps right reach the first and then the third blob. The third step leaves the side and
    // marks everyone, and Left returns to a single target with the cursor where it was.
    arena.press({Key::right, Key::right, Key::right, Key::left});
    EXPECT_EQ(targeting.cursor, blob + 2);
    EXPECT_TRUE(targeting.chosen.none());
    // Spreads over the whole side once more, and this time confirms it, so each blob loses 10.
    arena.press({Key::right, Key::enter});
    arena.play_out_attack();
    EXPECT_THAT((std::array{arena.foe(0).hp(), arena.foe(1).hp(), arena.foe(2).hp()}),
                ElementsAre(990, 990, 990));
}

TEST(Targeting, ThatTheGameTakesOverQueuesTheAttackAFrameLater) {
    GameDef game = three_blobs();
    game.attacks[hit].flags.automatic_targeting = true;
    Arena arena(game);
    // The member pointer serves as the test itself: an entry counts if its attack is not empty.
    const auto queued = [&] { return std::ranges::count_if(arena.battle.queue, &QueuedAttack::attack); };
    arena.wait_for_menu();
    arena.press({Key::enter});
    // On the frame of the key the attack is only chosen, and the menu still belongs to the hero.
    // The queue entry and the closed menu come together on the next frame.
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(arena.battle.menu.hero, 0);
    arena.tick();
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(arena.battle.menu.hero, nobody);
    EXPECT_EQ(arena.battle.targeting.attack, nullptr);
}

// Both orders aim at the first blob, which dies of the first one. The second then kills another
// blob instead of being wasted, so one is left, and the open target cursor has to settle on that
// survivor.
TEST(Targeting, AndTheQueueFindNewTargetsWhenOneDies) {
    GameDef game = three_blobs();
    game.enemies[0].stats[Stat::hp] = 10;
    Arena arena(game, second_hero);
    arena.wait_for_menu();
    arena.press({Key::enter});
    arena.order(0, hit, {blob});
    arena.order(1, hit, {blob});
    arena.play_out_attack();
    EXPECT_EQ(count_enemies_with_hp(arena.battle.combatants), 1);
    EXPECT_EQ(arena.battle.targeting.cursor, blob + 2);
}

// Times each pattern and each attacker's movement on its own. An attack follows hit in the list
// for each row, in the same order, which is why counting up from hit finds the attack of the row.
TEST(Animations, LandTheirHitsAndEndOnTheRightFrames) {
    struct Case {
        AttackPattern pattern;
        AttackerAnimation attacker;
        int targets;
        int first_hit; // frames after the one in which the attack is composed
        int end;
    };
    using enum AttackPattern;
    constexpr auto still = AttackerAnimation::none;
    constexpr Case cases[] = {{on_target, still, 1, 2, 7},
                              {projectile, still, 1, 8, 14},
                              {reverse_projectile, still, 1, 8, 14},
                              {drop, still, 1, 5, 10},
                              {ring, still, 1, 8, 14},
                              {ring, still, 2, 11, 13},
                              {wave, still, 1, 27, 37},
                              {scatter, still, 1, 2, 7},
                              {target_to_target, still, 2, 5, 21},
                              {meteor, still, 1, 8, 14},
                              {fly_by, still, 1, 8, 18},
                              {none, still, 1, 0, 0},
                              {none, AttackerAnimation::strike, 1, 11, 16},
                              {none, AttackerAnimation::cast, 1, 11, 16},
                              {none, AttackerAnimation::dash_in, 1, 12, 18},
                              {none, AttackerAnimation::spin, 1, 11, 11},
                              {none, AttackerAnimation::jump, 1, 25, 25},
                              {none, AttackerAnimation::land, 1, 10, 16},
                              {none, AttackerAnimation::standing_cast, 1, 6, 6},
                              {none, AttackerAnimation::teleport, 1, 6, 6}};
    GameDef game = three_blobs();
    for (const Case& row : cases) {
        // The reference is good only until the next emplace_back, which may move the attacks, so
        // it is used within this round.
        AttackDef& attack = game.attacks.emplace_back(sure_attack("Move"));
        attack.pattern = row.pattern;
        attack.attacker_animation = row.attacker;
    }
    Arena arena(game);
    int attack = hit;
    for (const Case& row : cases) {
        SCOPED_TRACE(++attack);
        // Gives the foe its full 1000 HP again. Without this the wait for 990 would end at once
        // from the second row on.
        arena.restart();
        arena.order(0, attack, row.targets == 1 ? TargetList{blob} : TargetList{blob, blob + 1});
        // These two frames bring the battle to the one in which the attack is composed, from which
        // the table counts.
        arena.tick(2);
        EXPECT_EQ(arena.wait_until([&] { return arena.foe().hp() == 990; }), row.first_hit);
        // Counts on from the first hit: a projectile hits at 8 and ends at 14, so 6 frames remain.
        EXPECT_EQ(arena.play_out_attack(), row.end - row.first_hit);
        EXPECT_EQ(arena.hero().sprite.x, 240);
        // A jump ends with the hero out of sight. The other animations, landing among them, leave
        // him visible and back at his place.
        EXPECT_EQ(arena.hero().sprite.visible, row.attacker != AttackerAnimation::jump);
        // An animation has to take off the stack whatever it puts there, or the next row would
        // start on its remains.
        EXPECT_EQ(stack_size_bytes(), 0);
    }
}

// The weapon's corner is the hero's place plus the hand point minus the handle point. With the
// hero at 220, 82 the first pose gives x 220 + 20 - 5 = 235 and y 82 + 10 - 21 = 71, the strike x
// 199 and y 104. The handle points are used in the opposite order to the hand points, so frame 1
// goes with the first of them.
TEST(Animations, PutTheWeaponsHandleIntoTheHand) {
    GameDef game = battle_game();
    game.heroes[0].hand_points = {{{20, 10}, {2, 25}}};
    game.items[0].handle_points = {{{23, 3}, {5, 21}}};
    Arena arena(game);
    const BattleSprite& weapon = arena.battle.weapon;
    arena.order(0, hit, {blob});
    arena.wait_until([&] { return weapon.visible; });
    // The height z is subtracted because a raised sprite is drawn further up the screen.
    EXPECT_EQ(std::pair(weapon.x, weapon.y - weapon.z), std::pair(220 + 20 - 5, 82 + 10 - 21));
    arena.wait_until([&] { return weapon.frame == 1; });
    EXPECT_EQ(std::pair(weapon.x, weapon.y - weapon.z), std::pair(220 + 2 - 23, 82 + 25 - 3));
}

TEST(Chains, FallBackToTheElseChainAndEachLinkPaysItsOwnCosts) {
    GameDef game = battle_game();
    AttackDef late = sure_attack("Late");
    late.delay = 30;
    late.mp_cost = 3;
    late.hits = 2;
    const int late_plus_one = add(game.attacks, late) + 1;
    game.attacks[hit].mp_cost = 2;
    // The hero does not know Late, so must_know blocks this chain despite its chance of 100. The
    // else chain leads to the same attack without that demand.
    game.attacks[hit].chain = {.attack_plus_one = late_plus_one, .chance = 100, .must_know = true};
    game.attacks[hit].else_chain = {.attack_plus_one = late_plus_one, .chance = 100};
    Arena arena(game);
    arena.order(0, hit, {blob});
    // Late waits 30 frames in the queue. Looking when 10 are left catches the hero between the two
    // links, with the first hit landed and the second attack pending.
    arena.wait_until([&] { return arena.battle.queue[0].delay == 10; });
    EXPECT_EQ(arena.foe().hp(), 990);
    EXPECT_EQ(arena.hero().ready_meter, 10) << "the chained attack blocks the meter";
    arena.play_out_attack();
    // Two hits of 10 follow the first one: 990 - 20.
    EXPECT_EQ(arena.foe().hp(), 970);
    // 20 - 2 - 3 = 15, so Late is paid for once although it hits twice.
    EXPECT_EQ(arena.hero().vitals.cur[Stat::mp], 15);
}

TEST(Attacks, ThatCannotBeAnimatedCostNothingAndTheBattleGoesOn) {
    GameDef game = battle_game();
    AttackDef loop = sure_attack("Loop");
    loop.mp_cost = 1;
    // Copied before the instead-chain is set, so this attack has the MP cost but does not loop.
    AttackDef odd = loop;
    // The number plus one is 2, which is this attack itself, so following the chain never gets to
    // an end.
    loop.instead_chain = {.attack_plus_one = 2, .chance = 100};
    odd.pattern = static_cast<AttackPattern>(11);
    // If the odd attack went through, this sure chain would cost the foe another 10 HP and show up
    // in the final count.
    odd.chain = {.attack_plus_one = hit + 1, .chance = 100};
    game.attacks.insert(game.attacks.end(), {loop, odd});
    Arena arena(game);
    arena.order(0, 1, {blob});
    arena.order(0, 2, {blob});
    // A normal attack after the two broken ones proves that they left the queue. Its 10 damage is
    // the only loss, and the MP are still 20.
    attack_by_keys(arena);
    EXPECT_THAT(logged(), HasSubstr("Endless instead-chain loop detected for Loop"));
    EXPECT_EQ(arena.foe().hp(), 990);
    EXPECT_EQ(arena.hero().vitals.cur[Stat::mp], 20);
}

TEST(Attacks, ShowTheirNameAndCostsAndLayDownAHeroWhoPaysWithItsLife) {
    GameDef game = battle_game();
    // A negative cost pays out, so the party gains 7 gold and the caption shows a plus.
    AttackDef taunt{.name = "Taunt", .damage_class = DamageClass::none, .money_cost = -7};
    taunt.flags.show_name = true;
    // The second rule needs tag 5, which the first one sets on a hit. Use comes before the hit, so
    // tag 5 is still off at that point and tag 6 stays off.
    taunt.tag_rules = {{{5, AttackEvent::hit}, {6, AttackEvent::use, 5}}};
    AttackDef martyr = sure_attack("Martyr");
    // Far more HP than the hero has. HP costs are not tested beforehand, so the attack runs and
    // its price kills him.
    martyr.hp_cost = 500;
    game.attacks.insert(game.attacks.end(), {taunt, martyr});
    Arena arena(game, second_hero);

    arena.order(0, hit, {blob});
    arena.play_out_attack();
    EXPECT_EQ(arena.hero().harm.text, "");
    arena.order(0, 1, {blob});
    // Stops as soon as the gold arrives, while the captions are still on the screen.
    arena.wait_until([] { return gold == 7; });
    EXPECT_EQ(arena.foe().harm.text, "Taunt");
    EXPECT_TRUE(arena.game.shows("Taunt") && arena.game.shows("7$+"));
    EXPECT_TRUE(tag_is_set(5) && !tag_is_set(6));

    arena.order(0, 2, {blob});
    arena.play_out_attack();
    EXPECT_EQ(arena.hero().dying, 1);
    EXPECT_EQ(arena.hero().sprite.frame, hero_pose::down);
    EXPECT_EQ(arena.hero(2).dying, 0) << "nobody lies in an empty party slot";
}

// The steps build on each other: the Potion that revives the second hero is the one stolen from
// the foe, as the party starts without any.
TEST(Attacks, ReviveStealAndMakeThePartyRun) {
    GameDef game = game_with_potion();
    game.attacks[hit].flags.steal = true;
    game.enemies[0].steal = {.item = potion_plus_one - 1, .chance = 100};
    AttackDef smoke = sure_attack("Smoke");
    smoke.flags.party_runs_away = true;
    const int smoke_attack = add(game.attacks, smoke);
    Arena arena(game, [] {
        second_hero();
        hero_states[1].cur[Stat::hp] = 0;
    });

    // The same theft twice over. With a chance of 100 the first succeeds, and a foe can be robbed
    // once, so the second finds nothing.
    for (const char* caption : {"Stole Potion", "Has Nothing"}) {
        arena.order(0, hit, {blob});
        EXPECT_NE(arena.wait_until([&] { return arena.game.shows(caption); }, 50), -1) << caption;
    }
    EXPECT_EQ(count_inventory_item(potion_plus_one), 1);

    choose_potion(arena);
    // Down moves from hero 0 to the fallen hero 1, whom the Potion's target class allows.
    arena.press({Key::down, Key::enter});
    arena.play_out_attack();
    EXPECT_TRUE(arena.hero(1).on_the_field());
    EXPECT_EQ(arena.hero(1).dying, 0);

    arena.order(0, smoke_attack, {blob});
    // Each theft did 10 damage as well, so 970 marks the hit of the third attack. The escape is
    // complete 10 frames after it.
    arena.wait_until([&] { return arena.foe().hp() == 970; });
    EXPECT_EQ(arena.wait_until([&] { return arena.outcome == BattleOutcome::fled; }), 10);
}

TEST(Enemies, CounterAnElementEvenOnAMissButNeverAStatus) {
    GameDef game = battle_game();
    AttackDef fire{.name = "Fire", .aim_class = AimClass::magic_percent};
    fire.elements[3] = true;
    AttackDef venom = sure_attack("Venom");
    venom.target_stat = status_register::mute;
    game.attacks.insert(game.attacks.end(), {fire, venom});
    EnemyDef& enemy = game.enemies[0];
    enemy.stats[Stat::attack] = 6;
    enemy.elemental_counters[3] = hit + 1;
    // A counter is set for each ordinary stat, yet the attack on the mute register must not set
    // one off.
    enemy.stat_counters.values.fill(hit + 1);
    // Fire hits by a percentage of magic, so with magic 0 it misses every time.
    Arena arena(game, [] { hero_states[0].cur[Stat::magic] = 0; });

    // Each counter costs the hero 1 HP. Fire misses and is still answered for its element (99),
    // Venom is not answered (99), and the normal attack is answered for hitting HP (98). The foe's
    // loss of 10 comes from that last attack alone.
    for (const auto& [attack, hp] : {std::pair{1, 99}, {2, 99}, {hit, 98}}) {
        arena.order(0, attack, {blob});
        arena.play_out_attack();
        EXPECT_EQ(arena.hero().hp(), hp) << attack;
    }
    EXPECT_EQ(arena.foe().hp(), 990);
}

// The attack does 10 * 3 = 30, which leaves 30 of 60 HP, and the same half of the Giant's 200 is
// 100. The new picture is 46 larger each way: the left edge moves by half of that, 100 - 23 = 77,
// and the top by all of it, 100 - 46 = 54, so the feet stay put.
TEST(Enemies, AreTransformedWithTheirFeetInPlace) {
    GameDef game = battle_game();
    game.enemies[0].stats[Stat::hp] = 60;
    game.formations[0].slots[0] = {1, 100, 100};
    AttackDef& grow = game.attacks[hit];
    grow.extra_percent = 200;
    grow.transform_hp_rule = TransformRule::keep_fraction;
    grow.transform_enemy_plus_one =
        add(game.enemies, {.name = "Giant", .size = static_cast<EnemySize>(9), .stats = {{200}}}) + 1;
    Arena arena(game);
    attack_by_keys(arena);
    EXPECT_EQ(arena.foe().name, "Giant");
    EXPECT_EQ(std::tuple(arena.foe().sprite.x, arena.foe().sprite.y, arena.foe().hp()),
              std::tuple(77, 54, 100));
}

// At speed 20 the boss gets two turns before the hero's first. Each turn adds two minions, because
// minions do not count as company. The boss's death brings two more, who fall at once with the
// leader. Six minions at 1 gold each make the 6 Gold.
TEST(Enemies, SpawnWhenAloneAndOnDeathAndFallWithTheirLeader) {
    GameDef game = battle_game();
    const int minion =
        add(game.enemies, {.name = "Minion",
                           .stats = {{5}},
                           .flags = {.dies_without_leader = true, .not_counted_for_alone = true},
                           .gold = 1});
    EnemyDef& boss = game.enemies[0];
    boss.stats[Stat::hp] = 10;
    boss.stats[Stat::speed] = 20;
    boss.flags = {.gives_up_turn_without_mp = true, .leader = true, .flees = true};
    // The one attack costs MP that the boss does not have, so it gives up its turns and does not
    // disturb the hero.
    boss.regular_attacks = {add(game.attacks, {.mp_cost = 1}) + 1};
    boss.spawns = {.count = 2, .on_death = minion + 1, .when_alone = minion + 1};
    Arena arena(game);

    arena.wait_for_menu();
    EXPECT_EQ(count_enemies_with_hp(arena.battle.combatants), 5) << "two turns";
    attack_by_keys(arena);
    EXPECT_NE(arena.wait_until([&] { return arena.game.shows("Found 6 Gold!"); }, 50), -1)
        << "four minions, and two more that never stood a chance";
    // A fleeing enemy runs off to the left when it dies, instead of fading in its place.
    EXPECT_LT(arena.foe().sprite.x, -20);
}

// The enemy has no HP, and its death spawns enemy 0, which is itself. Unchecked, that would go on
// for ever, at 30000 a time.
TEST(Enemies, ThatArriveDeadAndSpawnThemselvesDoNotHangTheBattle) {
    GameDef game = battle_game();
    game.enemies[0] = {.spawns = {.count = 30000, .on_death = 1}};
    Arena arena(game);
    arena.tick(30);
    EXPECT_EQ(arena.outcome, BattleOutcome::won);
}

TEST(Spoils, HoldSeventeenKindsOfItem) {
    GameDef game = battle_game();
    game.enemies.clear();
    // Enemy n calls up enemy n + 1 as it dies, and the eighteenth calls nobody. Each drops an item
    // of its own for certain. The names are alike, but the numbers differ, so they count as
    // different kinds.
    for (int kind = 1; kind <= 18; ++kind)
        add(game.enemies, {.stats = {{10}},
                           .spawns = {.count = 1, .on_death = kind < 18 ? kind + 1 : 0},
                           .drop = {.rare_item = add(game.items, {.name = "Gem"}), .rare_chance = 100}});
    Arena arena(game);
    // Enter alone is enough to attack, confirm and leave the pages of the spoils. The limit keeps
    // a battle that does not end from hanging the test.
    for (int frame = 0; frame < Play::patience && !arena.outcome; ++frame)
        arena.press({Key::enter});
    EXPECT_EQ(arena.outcome, BattleOutcome::won);
    // The starter game's item is number 0, so kind 17 is item 17 and is looked up as 18. The
    // eighteenth kind found no room and is lost.
    EXPECT_EQ(count_inventory_item(17 + 1), 1);
    EXPECT_EQ(count_inventory_item(18 + 1), 0);
}

TEST(Spoils, ShowTheNextSpellOrItemOnTheFrameAfterTheKey) {
    GameDef game = battle_game();
    // These become enemies 1 and 2 and items 1 and 2, because the starter game already holds one
    // of each.
    for (const char* loot : {"Potion", "Gem"})
        add(game.enemies, {.stats = {{10}},
                           .experience = 15,
                           .drop = {.item = add(game.items, {.name = loot}), .chance = 100}});
    game.formations[0].slots = {{{2, 60, 80}, {3, 20, 120}}};
    // The 2 means learned at level 1. The two enemies give 30 experience, just enough for that
    // level, so both spells come up together.
    for (const auto& [row, name] : {std::pair(0, "Spark"), {1, "Flare"}})
        game.heroes[0].spell_lists[0].spells[row] = {add(game.attacks, {.name = name}) + 1, 2};
    Arena arena(game);
    const VictoryDisplay& victory = arena.battle.victory;
    arena.order(0, hit, {blob, blob + 1});
    arena.wait_until([&] { return victory.begun(); });
    // Pages through whatever comes before the spells. The empty key lets the next page appear
    // before the line is looked at.
    for (int page = 0; page < 10 && victory.line.empty(); ++page)
        arena.press({Key::enter, Key::none});
    ASSERT_EQ(victory.line, "Ann learned Spark");

    arena.press({Key::enter});
    // The key only clears the line. The next one is filled in a frame later, which is what the
    // checks that follow rely on.
    EXPECT_EQ(victory.line, "");
    arena.tick();
    EXPECT_EQ(victory.line, "Ann learned Flare");
    arena.press({Key::enter});
    arena.tick(2);
    EXPECT_EQ(victory.line, "Found a Potion");

    const int gem_plus_one = 3;
    // On the frame of the key the Gem is not in the inventory and the old picture still stands.
    // One frame later the item is added and its line shown together.
    arena.press({Key::enter});
    EXPECT_EQ(count_inventory_item(gem_plus_one), 0);
    EXPECT_TRUE(arena.game.shows("Found a Potion"));
    arena.tick();
    EXPECT_EQ(count_inventory_item(gem_plus_one), 1);
    EXPECT_EQ(victory.line, "Found a Gem");
}

// Backdrop 2 is the last of three, so its one extra frame wraps round to backdrop 0, and colours
// 52 and 50 take turns. After the first frame each stays for two.
TEST(Backdrops, CycleAtTheFormationsPace) {
    GameDef game = battle_game();
    game.backdrops = {solid_artwork(320, 200, 50), solid_artwork(320, 200, 51), solid_artwork(320, 200, 52)};
    game.formations[0].backdrop = 2;
    game.formations[0].extra_backdrop_frames = 1;
    game.formations[0].backdrop_frame_ticks = 1;
    Arena arena(game);
    std::vector<int> shown;
    for (int frame = 0; frame < 7; ++frame) {
        // With no backdrops counted the cycle stops. The frames from here on would have shown 50,
        // but stay at 52.
        if (frame == 5)
            gen[gen_word::backdrop_count] = 0;
        arena.tick();
        shown.push_back(arena.game.picture().at(0, 199));
    }
    EXPECT_THAT(shown, ElementsAre(52, 50, 50, 52, 52, 52, 52));
}

TEST(AttackQueue, LosesWhatAHitCancelsAndCanWaitForACaption) {
    GameDef game = game_with_potion();
    set_rule(game, Rule::attacks_wait_for_captions);
    AttackDef trip = sure_attack("Trip");
    trip.attacker_animation = AttackerAnimation::none;
    trip.caption = "Mind the step";
    trip.caption_time = 30;
    // The caption appears 10 frames after the attack begins, which takes two frames itself, hence
    // 12 below. The attack then waits for the caption's 30 frames, as the rule demands.
    trip.caption_delay = 10;
    trip.flags.cancels_target_action = true;
    const int trip_attack = add(game.attacks, trip);
    Arena arena(game, two_potions);

    choose_potion(arena);
    // Queues the Potion, which Trip must remove before it runs. The foe's second order is not the
    // hero's and has to survive.
    arena.press({Key::enter});
    arena.order(blob, trip_attack, {0});
    arena.order(blob, hit, {0});
    EXPECT_EQ(arena.wait_until([&] { return arena.game.shows("Mind the step"); }), 12);
    EXPECT_EQ(arena.wait_until([&] { return arena.battle.stage.attack != nullptr; }), 30);
    arena.play_out_attack();
    // The hero gets his menu again, so the cancelled action has not left him stuck.
    attack_by_keys(arena);
    // Trip and the normal attack take 1 HP each from 50. The Potion's 20 never arrived, and both
    // Potions are still there.
    EXPECT_EQ(arena.hero().hp(), 48);
    EXPECT_EQ(count_inventory_item(potion_plus_one), 2);
}

TEST(Heroes, ResistByTheirEquipmentAndTheirHpBarCreepsToTheTruth) {
    GameDef game = battle_game();
    // The hero's 2 and the equipment's 0.25 multiply to 0.5, so the foe's hit does half its
    // damage.
    game.gen[gen_word::elemental_merge_method] = static_cast<int>(MergeMethod::product);
    game.heroes[0].level_0_stats[Stat::hp] = 19;
    game.heroes[0].elementals[2] = 2;
    game.items[0].elementals[2] = 0.25F;
    game.attacks[hit].elements[2] = true;
    game.enemies[0].stats[Stat::attack] = 25;
    Arena arena(game);
    // A reference to the live width, so each check sees the value of that frame.
    const int& width = arena.battle.heroes[0].hp_bar_width;
    arena.tick(3);
    EXPECT_EQ(width, 87);
    arena.order(blob, hit, {0});
    arena.wait_until([&] { return arena.hero().hp() == 9; });
    // The bar has moved by a single pixel when the HP are already down to 9.
    EXPECT_EQ(width, 86);
    arena.tick(60);
    // 9 of 19 HP on a bar of 87 is 41. That is 46 pixels at one a frame, so 60 frames are enough
    // and show that the bar stops there.
    EXPECT_EQ(width, 41);
}

TEST(Spoils, ReachTheFallenOnlyByTheGamesRule) {
    for (const bool shared : {false, true}) {
        GameDef game = battle_game();
        set_rule(game, Rule::dead_heroes_share_experience, shared);
        // An enemy without HP is dead on arrival, so the battle is won without a blow.
        game.enemies[0] = {.experience = 62};
        Arena arena(game, [] {
            second_hero();
            hero_states[1].cur[Stat::hp] = 0;
        });
        arena.wait_until([&] { return arena.battle.victory.begun(); });
        // The first level takes 30 experience. Alone, hero 0 gets 62 and keeps 32 towards the next
        // level. Shared, each hero gets 31 and keeps 1, which is also enough to raise the fallen
        // hero's level.
        EXPECT_EQ(hero_exp[0].gathered, shared ? 1 : 32);
        EXPECT_EQ(arena.hero(1).alive(), shared) << "a level-up revives";
    }
}
