/*
 * Checks the party's rules by building a small game, starting it and calling the party, inventory,
 * equipment, tag, attack and level functions directly. party_game supplies the data, the Party
 * fixture writes and runs it, and the tests on that fixture change and read global arrays, many of
 * them indexed by party slot, such as hero_states and equipment. A party slot holds a hero's
 * number + 1, or 0 when empty, while an inventory slot holds the item's plain number. Slots 0 to 3
 * are the active party and 4 to 40 the reserve, a border on which many expected results depend.
 */
#include "battle/experience.h"
#include "foundation/numbers.h"
#include "game_builder/game_writer.h"
#include "game_builder/starter_game.h"
#include "support/play.h"
#include "support/scratch.h"
#include "world/equipment.h"
#include "world/field_attacks.h"
#include "world/inventory.h"
#include "world/party.h"
#include "world/shop_stock.h"
#include "world/tags.h"
#include "world/walker_drawing.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Heroes and items + 1, as the party stores them.
constexpr int ann = 1;
constexpr int bo = 2;
constexpr int stick = 1;
constexpr int sword = 2;
constexpr int mail = 3;
constexpr int herb = 4;

// The attack constants follow the order of the add calls in party_game, as the item constants
// above do. Adding an entry anywhere but at the end shifts them.
constexpr int revive = 1;
constexpr int bless = 2;
constexpr int body = 2;
constexpr int heal = 3;  // HP to its maximum
constexpr int might = 4; // attack to twice its maximum

// Bo takes the party's level, carries a sword, and has spells for levels 0 and 3 and one from an item.
GameDef party_game() {
    GameDef game = starter_game({"@"});
    game.heroes[0].tags = {.have = 10, .alive = 11, .leader = 12, .active = 13};
    // Bo starts as a copy of the first hero, so both grow along the same stat curves and the
    // expected numbers differ only by level and equipment.
    HeroDef hero = game.heroes[0];
    hero.name = "Bo";
    hero.default_level = party_average_level;
    hero.default_weapon = sword - 1;
    hero.tags = {.have = 20, .alive = 21, .leader = 22, .active = 23};
    // The second number of a spell is its level + 1: 1 means level 0, 4 means level 3, and 0 means
    // that no level teaches it, so that only an item can.
    hero.spell_lists[2] = {.name = "Magic", .spells = {{{5, 1}, {6, 4}, {7, 0}}}};
    game.heroes.push_back(hero);

    add(game.items, {.name = "Sword", .weapon_attack_plus_one = 3, .weapon = {4, 5}, .bonuses = {{0, 0, 7}}});
    // The bonuses are 50 HP and 20 defence. Of the four tags, 30 is set while the party has the
    // mail at all, 31 while it lies in the inventory, 32 while it is equipped and 33 while an
    // active hero wears it.
    add(game.items, {.name = "Mail", .bonuses = {{50, 0, 0, 0, 20}}, .tags = {30, 31, 32, 33}});
    add(game.items, {.name = "Herb"});
    add(game.attacks, {.target_class = TargetClass::fallen_heroes});
    add(game.attacks, {.target_class = TargetClass::own_side_with_fallen});
    // This attack and the next aim badly, so that the field test, which gives its targets a huge
    // dodge, would notice if a miss were possible outside battle.
    add(game.attacks, {.aim_class = AimClass::bad, .damage_class = DamageClass::percent_of_maximum});
    add(game.attacks, {.aim_class = AimClass::bad,
                       .damage_class = DamageClass::percent_of_maximum,
                       .target_stat = static_cast<int>(Stat::attack),
                       .extra_percent = 100});
    return game;
}

// The aliases below only give the tests separate suite names; the setup is the same. The member
// hero refers to slot 0, not to a certain hero: after a swap it shows whoever stands there now.
struct Party : testing::Test {
    Play game{write_game(party_game(), "party.rpg")};
    HeroState& hero = hero_states[0];
};

using Items = Party;
using Equipment = Party;
using AutomaticTags = Party;
using FieldAttacks = Party;
using Levels = Party;

// The count of each used slot, in order.
std::vector<int> stacks() {
    std::vector<int> counts;
    for (const InventorySlot& stack : inventory) {
        // Gaps are dropped, so equal results can come from different layouts. Tests that care
        // about the position look at inventory[n] as well.
        if (stack.used)
            counts.push_back(stack.count);
    }
    return counts;
}

std::vector<int> set_tags() {
    std::vector<int> numbers;
    for (int tag = 0; tag < tag_count; ++tag) {
        if (tag_is_set(tag))
            numbers.push_back(tag);
    }
    return numbers;
}

} // namespace

TEST(StatGrowth, FollowsTheCurveBetweenItsEnds) {
    EXPECT_EQ(stat_at_level(0, 10, 500), 10);
    // A straight line would give about 257 halfway. The expected 170 shows that growth is slower
    // at first and faster towards level 99.
    EXPECT_EQ(stat_at_level(50, 10, 500), 170);
    EXPECT_EQ(stat_at_level(99, 10, 500), 500);
    EXPECT_EQ(stat_at_level(-1, 10, 500), 0);
    EXPECT_EQ(stat_at_level(int32_max, 10, 500), int32_max);
}

TEST(Experience, GrowsByAFifthUpToAMillion) {
    const std::pair<int, int> cases[] = {{-1, 30}, {0, 30}, {1, 41},
                                         {2, 54},  {3, 70}, {int32_max, 1'000'000}};
    for (const auto& [level, needed] : cases)
        EXPECT_EQ(exp_needed_for_level(level), needed) << level;
    EXPECT_EQ(total_exp_for_level(0), 0);
    // The total adds up what the levels below need: 30 + 41 + 54 = 125 for level 3. For a huge
    // level the sum must stop at int32_max instead of wrapping round.
    EXPECT_EQ(total_exp_for_level(3), 125);
    EXPECT_EQ(total_exp_for_level(int32_max), int32_max);
}

TEST(PartySlots, AreSearchedByHeroAndByRank) {
    // Hero 6 stands in slots 1, 3 and 40 and hero 8 in slots 2 and 4. Five of the 41 slots are
    // taken, which leaves 36.
    party_slots[1] = party_slots[3] = party_slots[40] = 7;
    party_slots[2] = party_slots[4] = 9;
    EXPECT_EQ(free_party_slots(), 36);
    EXPECT_EQ(first_free_party_slot(), 0);
    EXPECT_EQ(first_free_reserve_slot(), 5);
    EXPECT_EQ(last_free_reserve_slot(), 39);
    // Searching down from 40 meets slot 4 before slot 2. This function takes the hero's number +
    // 1, whereas the rank functions below deal in plain numbers.
    EXPECT_EQ(find_hero_slot(9, 40, 0, -1), 4);
    EXPECT_EQ(find_hero_slot(any_hero), 1);
    EXPECT_EQ(active_hero_by_rank(1), 8);
    // Ranks count only filled active slots: 1, 2 and 3 have ranks 0, 1 and 2. Slot 4 is filled too
    // but belongs to the reserve, so rank 3 does not exist. Hero 6 has ranks 0 and 2, and the
    // later one is reported.
    EXPECT_EQ(active_hero_by_rank(3), -1);
    EXPECT_EQ(active_rank_of_hero(6), 2);

    party_slots.fill(1);
    EXPECT_EQ(first_free_party_slot(), -1);
}

TEST(InventorySize, IsWholeRowsWithinTheArray) {
    // The setting is a last slot, rounded up to the end of a row of three: 3 lies in the row 3 to
    // 5 and gives 5. A setting of 0 means the whole array, too large a one is cut to 599, and a
    // negative one leaves slot 0.
    const std::pair<int, int> cases[] = {{0, 599},   {1, 2},           {2, 2}, {3, 5},
                                         {599, 599}, {int32_max, 599}, {-9, 0}};
    for (const auto& [setting, last] : cases) {
        gen[gen_word::inventory_size] = setting;
        EXPECT_EQ(last_inventory_slot(), last) << setting;
    }
}

TEST(ShopStock, IsFilledOnceForAnyShop) {
    ShopStuffList stuff{{{.stock = 3}, {.stock = 0}, {.stock = -1}, {.stock = 3}, {.stock = 3}}};
    for (const int shop : {0, 32000}) {
        shop_stock(shop)[3] = stock_sold_out;
        init_shop_stock(shop, {.last_stuff = 3}, stuff);
        // Stock is kept + 1, so 3 becomes 4 and 0 becomes 1, while -1 stays. The fourth entry was
        // already sold out and must not be refilled, and the fifth lies beyond last_stuff and is
        // left at 0.
        EXPECT_THAT(std::span(shop_stock(shop)).first(5), ElementsAre(4, 1, -1, 1, 0));
    }
    init_shop_stock(1, {.last_stuff = 32767}, stuff);
    clear_shop_stock();
    EXPECT_EQ(shop_stock(32000)[0], stock_not_filled);
}

TEST_F(Party, ANewHeroJoinsAtTheAverageLevelWithWeaponMenuAndSpells) {
    add_hero_to_slot(ann, 1, 5);
    // Slot 3 gets leftovers of an earlier hero: a lock, body armour and a spell. Joining must
    // clear all three, or the newcomer would inherit them.
    hero_lock_bits[3] = true;
    equipment[3][body] = mail;
    spell_lists[3][0][0] = 9;
    add_hero_to_slot(bo, 3);

    const HeroState& newcomer = hero_states[3];
    EXPECT_EQ(newcomer.lev, 2) << "2.5 rounds to even";
    EXPECT_EQ(newcomer.cur[Stat::hp], 106);
    EXPECT_EQ(newcomer.max[Stat::attack], 11 + 7);
    EXPECT_EQ(newcomer.wep, (SpriteChoice{4, 5}));
    EXPECT_EQ(hero_names[3], "Bo");
    EXPECT_EQ(hero_exp[3].needed, 54);
    EXPECT_THAT(equipment[3], ElementsAre(sword, 0, 0, 0, 0));
    EXPECT_THAT(battle_menus[3], ElementsAre(3, -3, -10, 0, 0, 0));
    EXPECT_THAT(level_mp[3], ElementsAre(2, 1, 0, 0, 0, 0, 0, 0));
    // At level 2 Bo knows just the spell for level 0. What he brings along does not count as newly
    // learned, so the learned bits stay empty.
    EXPECT_THAT(std::span(spell_lists[3][2]).first(3), ElementsAre(5, 0, 0));
    EXPECT_EQ(count_list_spells(3, 0), 0);
    EXPECT_TRUE(learned_spell_bits[3].none());
    EXPECT_FALSE(hero_lock_bits[3]);
}

TEST_F(Party, SwappedHeroesTakeEverythingAlong) {
    add_hero_to_slot(bo, 40, 3);
    hero_lock_bits[40] = true;
    learned_spell_bits[40].set(95);
    // Only the slot's number is cleared here. Filling the gap has to move Bo's entries in all the
    // parallel arrays from 40 to 0, and the checks below go through them one by one.
    party_slots[0] = 0;
    fill_empty_active_party();

    EXPECT_EQ(party_slots[0], bo);
    EXPECT_EQ(hero_names[0], "Bo");
    EXPECT_EQ(hero.lev, 3);
    EXPECT_EQ(equipment[0][weapon_slot], sword);
    EXPECT_EQ(battle_menus[0][0], 3);
    EXPECT_EQ(count_list_spells(0, 2), 2);
    EXPECT_EQ(level_mp[0][0], 3);
    EXPECT_EQ(hero_exp[0].needed, 70);
    EXPECT_TRUE(learned_spell_bits[0][95]);
    EXPECT_EQ(hero_lock_bits.to_ullong(), 1U);
    EXPECT_TRUE(party_walkabouts[0].sprite);
    EXPECT_FALSE(party_walkabouts[1].sprite);
}

TEST_F(Party, RestingSkipsTheReserveAndOptionallyTheFallen) {
    add_hero_to_slot(bo, 1);
    add_hero_to_slot(bo, 4);
    hero.cur[Stat::hp] = hero.cur[Stat::mp] = hero_states[4].cur[Stat::hp] = 1;
    // Slot 1 is fallen, slot 0 is merely hurt and slot 4 is a hurt reserve hero. The last check
    // expects slot 4 still at 1 HP after two rests.
    hero_states[1].cur[Stat::hp] = level_mp[0][0] = 0;

    set_preference(Preference::inns_skip_dead_heroes, true);
    restore_party_stats();
    EXPECT_EQ(hero.cur, hero.max);
    EXPECT_EQ(level_mp[0][0], 1);
    EXPECT_EQ(hero_states[1].cur[Stat::hp], 0);

    set_preference(Preference::inns_skip_dead_heroes, false);
    restore_party_stats();
    EXPECT_EQ(hero_states[1].cur[Stat::hp], 100);
    EXPECT_EQ(hero_states[4].cur[Stat::hp], 1);
}

TEST_F(Party, ItemsTeachOnlySpellsThatTheHeroMayLearnThatWay) {
    add_hero_to_slot(bo, 1);
    // Spell 6 is taught by level 3, so an item may not teach it. Spell 7 may be taught once; the
    // second try fails because Bo already knows it.
    EXPECT_FALSE(trylearn(1, 6, 0));
    EXPECT_TRUE(trylearn(1, 7, 0));
    EXPECT_EQ(spell_lists[1][2][2], 7);
    EXPECT_FALSE(trylearn(1, 7, 0));
    EXPECT_FALSE(trylearn(2, 7, 0));
    EXPECT_THAT(logged(), HasSubstr("trylearn fail on empty party slot 2"));
}

TEST_F(Items, TopUpStacksAndOverflowIntoFreeSlotsOrNowhere) {
    add_inventory_items(herb, 60);
    add_inventory_items(herb, 150);
    EXPECT_THAT(stacks(), ElementsAre(99, 99, 12));
    // An octal escape ends after three digits, so this is the character 1 followed by the text 12.
    // The name is padded to eight columns and the count to two.
    EXPECT_EQ(inventory[2].caption, "Herb    \00112");

    // Last slot 2 leaves three slots, all holding herbs. The mail finds no place and is lost, and
    // of the many herbs only 87 fit, to raise the third stack from 12 to 99.
    gen[gen_word::inventory_size] = 2;
    add_inventory_items(mail, 1);
    add_inventory_items(herb, int32_max);
    EXPECT_THAT(stacks(), ElementsAre(99, 99, 99));
    EXPECT_EQ(count_inventory_item(herb), 297);
}

TEST_F(Items, AreTakenFromTheFirstStacks) {
    inventory[0] = {.used = true, .item = herb - 1, .count = 3};
    inventory[1] = {.used = true, .item = mail - 1, .count = 1};
    inventory[2] = {.used = true, .item = herb - 1, .count = 4};
    // The first stack gives its 3 and the third gives 2 of its 4. The emptied slot stays where it
    // is as a gap, and both captions are rewritten.
    delete_inventory_items(herb, 5);
    EXPECT_THAT(stacks(), ElementsAre(1, 2));
    EXPECT_EQ(inventory[0].caption, "           ");
    EXPECT_EQ(inventory[2].caption, "Herb    \001 2");

    // The result tells whether the stack is used up: 2 to 1 is false, 1 to 0 is true.
    EXPECT_FALSE(consume_inventory_slot(2));
    EXPECT_TRUE(consume_inventory_slot(2));
    delete_inventory_items(mail, 50);
    EXPECT_THAT(stacks(), IsEmpty());
}

TEST_F(Equipment, RaisesMaximaAndLosesItsWholeBonusEvenIfCapped) {
    gen[gen_word::stat_caps + static_cast<int>(Stat::defence)] = 25;
    add_inventory_items(mail, 1);
    equip_item(mail, 0, body, stick);
    EXPECT_EQ(hero.max[Stat::hp], 150);
    EXPECT_EQ(hero.cur[Stat::hp], 100);
    EXPECT_EQ(hero.cur[Stat::defence], 25);
    EXPECT_EQ(count_inventory_item(mail), 0);

    // Current HP of 140 exceeds the maximum of 100 left without the mail, so it is cut back.
    // Defence loses the full 20 from the capped 25 and ends at 5.
    hero.cur[Stat::hp] = 140;
    unequip_slot(0, body, stick, Reequip::default_weapon);
    EXPECT_EQ(hero.cur[Stat::hp], 100);
    EXPECT_EQ(hero.cur[Stat::defence], 5);
    EXPECT_THAT(equipment[0], ElementsAre(stick, 0, 0, 0, 0));
    EXPECT_EQ(count_inventory_item(mail), 1);
}

TEST_F(Equipment, TheDefaultWeaponNeverPassesThroughTheInventory) {
    add_inventory_items(stick, 1);
    // A spare stick lies in the inventory from the start. Its count must still be 1 at the end:
    // taking off the default weapon adds none, and putting it back on takes none.
    unequip_slot(0, weapon_slot, stick, Reequip::nothing);
    EXPECT_FALSE(equip_item(sword, 0, weapon_slot, stick));
    EXPECT_EQ(battle_menus[0][0], 3);
    EXPECT_EQ(hero.wep, (SpriteChoice{4, 5}));

    unequip_slot(0, weapon_slot, stick, Reequip::default_weapon);
    EXPECT_EQ(equipment[0][weapon_slot], stick);
    EXPECT_EQ(battle_menus[0][0], 1);
    EXPECT_EQ(count_inventory_item(stick), 1);
    EXPECT_EQ(count_inventory_item(sword), 1);
}

TEST_F(AutomaticTags, MirrorTheHeroes) {
    EXPECT_THAT(set_tags(), ElementsAre(10, 11, 12, 13));
    add_hero_to_slot(bo, 2);
    hero_states[2].cur[Stat::hp] = -5;
    hero.cur[Stat::hp] = 0;
    swap_party_slots(0, 9);
    // With Ann moved to the reserve, Bo is the first active hero and becomes leader. Bo keeps the
    // alive tag 21 at -5 HP, while Ann at 0 HP lacks tag 11.
    EXPECT_THAT(set_tags(), ElementsAre(10, 20, 21, 22, 23));
}

TEST_F(AutomaticTags, MirrorItemsEvenOnADepartedHero) {
    const auto item_tags = [] {
        set_item_tags();
        std::vector<int> numbers = set_tags();
        std::erase_if(numbers, [](int tag) { return tag < 30; });
        return numbers;
    };
    add_inventory_items(mail, 1);
    // An item number far outside the item list must be passed over when the tags are computed.
    inventory[5] = {.used = true, .item = int32_max, .count = 1};
    EXPECT_THAT(item_tags(), ElementsAre(30, 31));
    equip_item(mail, 0, body, stick);
    EXPECT_THAT(item_tags(), ElementsAre(30, 32, 33));
    swap_party_slots(0, 9);
    party_slots[9] = 0;
    // Emptying slot 9 leaves its equipment entry in place, so the mail still counts as owned and
    // equipped, but no longer as worn in the active party.
    EXPECT_THAT(item_tags(), ElementsAre(30, 32));
}

TEST(AutomaticTagTables, ForgetTheItemsOfAnEarlierGame) {
    constexpr int relic_tag = 50;
    {
        GameDef earlier = starter_game({"@"});
        add(earlier.items, {.name = "Relic", .tags = {.have = relic_tag}});
        const Play game(earlier);
    }
    const Play game(starter_game({"@"}));
    // Nobody owns a Relic, so a tag table left from the first game would make set_item_tags clear
    // this tag.
    set_tag(relic_tag, true);
    set_item_tags();
    EXPECT_TRUE(tag_is_set(relic_tag)) << "no item of this game has that tag";
}

TEST_F(FieldAttacks, ReachTheLivingOrTheFallenAsTheirTargetClassSays) {
    add_hero_to_slot(bo, 2);
    hero_states[2].cur[Stat::hp] = 0;
    const auto targets = [](int attack) {
        std::vector<int> slots;
        // The walk includes -1 and party_slot_count, one step outside the array at either end, to
        // show that such slots are refused.
        for (int slot = -1; slot <= party_slot_count; ++slot) {
            if (attack_usable_outside_battle(slot, attack))
                slots.push_back(slot);
        }
        return slots;
    };
    EXPECT_THAT(targets(no_attack), ElementsAre(0));
    EXPECT_THAT(targets(0), ElementsAre(0));
    EXPECT_THAT(targets(revive), ElementsAre(2));
    EXPECT_THAT(targets(bless), ElementsAre(0, 2));
    EXPECT_THAT(targets(might + 1), IsEmpty());

    // The search wraps round: one step back from slot 0 reaches Bo in slot 2. The cursor's own
    // slot is considered first only with from_cursor.
    EXPECT_EQ(next_attack_target_slot(-1, 0, bless), 2);
    EXPECT_EQ(next_attack_target_slot(1, 2, bless), 0);
    EXPECT_EQ(next_attack_target_slot(1, 2, bless, TargetSearch::from_cursor), 2);
    EXPECT_EQ(next_attack_target_slot(1, no_attack_target, revive), 2);

    int cursor = 0;
    EXPECT_FALSE(use_attack_outside_battle(revive, cursor, average_caster, FieldTargets::one_hero));
    party_slots[2] = 0;
    EXPECT_EQ(next_attack_target_slot(1, 0, revive), no_attack_target);
}

TEST_F(FieldAttacks, NeverMissAndChangeStatsOtherThanHpAndMpForGood) {
    add_hero_to_slot(bo, 2);
    HeroState& other = hero_states[2];
    const int attack_before = other.max[Stat::attack];
    hero.cur[Stat::hp] = other.cur[Stat::hp] = 1;
    hero.cur[Stat::dodge] = other.cur[Stat::dodge] = int16_max;

    int cursor = 2;
    EXPECT_TRUE(use_attack_outside_battle(heal, cursor, average_caster, FieldTargets::whole_party));
    EXPECT_EQ(hero.cur[Stat::hp], hero.max[Stat::hp]);
    EXPECT_EQ(other.cur[Stat::hp], other.max[Stat::hp]);
    EXPECT_EQ(cursor, 2);

    EXPECT_TRUE(use_attack_outside_battle(might, cursor, 0, FieldTargets::one_hero));
    EXPECT_EQ(other.cur[Stat::attack], 2 * attack_before);
    EXPECT_EQ(other.max[Stat::attack], 2 * attack_before);

    // A reserve hero can be treated by the average of an empty active party.
    swap_party_slots(0, 5);
    swap_party_slots(2, 6);
    hero_states[5].cur[Stat::hp] = 1;
    // The active party is empty now, so the average is taken over no heroes and must not divide by
    // their number.
    apply_attack_outside_battle(average_caster, 5, heal);
    EXPECT_EQ(hero_states[5].cur[Stat::hp], hero_states[5].max[Stat::hp]);
}

TEST_F(Levels, RiseSeveralAtOnceAndBringStatsAndSpells) {
    add_hero_to_slot(bo, 0, 0);
    hero.cur[Stat::hp] = hero.cur[Stat::mp] = 1;
    set_preference(Preference::no_hp_refill_on_level_up, true);
    set_preference(Preference::equipment_bonuses_grow_with_levels, true);
    gen[gen_word::stat_caps + static_cast<int>(Stat::mp)] = 21;

    // Levels 0 to 2 need 30 + 41 + 54 = 125, so 130 leads to level 3 with 5 left over.
    award_hero_exp(0, 130);
    const LevelRefill refill = recalc_hero_level_stats(0);
    EXPECT_EQ(hero.lev, 3);
    EXPECT_EQ(hero.lev_gain, 3);
    EXPECT_EQ(hero_exp[0].gathered, 5);
    EXPECT_EQ(hero_exp[0].needed, 70);
    EXPECT_EQ(hero.max[Stat::hp], 109);
    EXPECT_EQ(hero.cur[Stat::hp], 1);
    EXPECT_EQ(hero.cur[Stat::mp], 21);
    // The sword's 7 counts once from the start and once more for each of the three levels, because
    // the preference lets bonuses grow.
    EXPECT_EQ(hero.cur[Stat::attack], 11 + 4 * 7);
    EXPECT_TRUE(refill.mp && !refill.hp);
    EXPECT_EQ(level_mp[0][0], 3);
    EXPECT_EQ(spell_lists[0][2][1], 6);
    EXPECT_EQ(learned_spell_bits[0].count(), 1U);
    EXPECT_TRUE(learned_spell_bits[0][2 * 24 + 1]);

    // 5 + 1 is short of 70, so no level is gained. Recalculating must then add nothing to the
    // maxima and must clear the news of learned spells.
    award_hero_exp(0, 1);
    recalc_hero_level_stats(0);
    EXPECT_EQ(hero.max[Stat::hp], 109);
    EXPECT_TRUE(learned_spell_bits[0].none());
}

TEST_F(Levels, StopAtTheCapWithoutOverflow) {
    gen[gen_word::level_cap] = 60;
    // With 29 already gathered, adding int32_max would overflow a plain int sum.
    award_hero_exp(0, 29);
    for (const int gain : {60, 0}) {
        award_hero_exp(0, int32_max);
        EXPECT_EQ(hero.lev, 60);
        EXPECT_EQ(hero.lev_gain, gain);
        EXPECT_EQ(hero_exp[0].gathered, 0);
    }
}

TEST_F(Levels, SettingExperienceBelowTheLevelClimbsAgainFromLevel0) {
    add_hero_to_slot(bo, 0, 1);
    set_hero_experience(0, total_exp_for_level(10) + 4, OutgrownSpells::keep);
    EXPECT_EQ(hero.lev, 10);
    EXPECT_EQ(hero.lev_gain, 9);
    EXPECT_EQ(hero_exp[0].gathered, 4);
    EXPECT_EQ(hero.max[Stat::hp], 133);
    EXPECT_EQ(count_list_spells(0, 2), 2);

    // Level 0 has 100 HP and level 1 has 103: the climb of 3 comes on top of level 10's maximum.
    set_hero_experience(0, 35, OutgrownSpells::forget);
    EXPECT_EQ(hero.lev, 1);
    EXPECT_EQ(hero.lev_gain, -9);
    EXPECT_EQ(hero_exp[0].gathered, 5);
    EXPECT_EQ(hero.max[Stat::hp], 136);
    EXPECT_EQ(hero.cur[Stat::hp], 136);
    EXPECT_EQ(count_list_spells(0, 2), 1);
    EXPECT_TRUE(learned_spell_bits[0].none());

    // Set back to level 0 the hero climbs nothing, so nothing changes but the level.
    const Stats at_level_1 = hero.max;
    set_hero_experience(0, 29, OutgrownSpells::forget);
    EXPECT_EQ(hero.lev, 0);
    EXPECT_EQ(hero.lev_gain, -1);
    EXPECT_EQ(hero_exp[0].gathered, 29);
    EXPECT_EQ(hero.max, at_level_1);
}
