// The commands for tags, money, items, equipment, the party, levels and spells.

#include "command_cases.h"
#include "game_builder/starter_game.h"
#include "world/inventory.h"
#include "world/party.h"
#include "world/tags.h"
#include "world/walker_drawing.h"

using testing::HasSubstr;

namespace {

// The values are item IDs, so their order must match the order in which party_game adds the items
// after the stick.
enum Item { stick, potion, sword, helmet, staff };
enum Hero { ann, bob, cat };
constexpr int has_potion_tag = 10;
constexpr int staff_equipped_tag = 11;
constexpr int bob_active_tag = 12;

// Ann learns spell 2 and spell 3 at level 1, and spell 4 from an item.
GameDef party_game() {
    GameDef game = starter_game({"@a"});
    // One-time number 500 belongs to tag 1500, and the NPC is gone while that tag is set.
    game.maps[0].npc_types[0].one_time_number = 500;

    // A copy of the stick, altered and added twice, so the sword and the staff differ from it only
    // in name of constant, attack bonus and, for the staff, the tag.
    ItemDef weapon = game.items[stick];
    add(game.items, {.name = "Potion", .tags = {.have = has_potion_tag}});
    weapon.bonuses[Stat::attack] = 5;
    add(game.items, weapon);
    // The second entry is for hero 1, so Bob can wear the helmet and Ann cannot.
    add(game.items, {.name = "Helmet", .equip_kind = EquipKind::armour_2, .wearers = {false, true}});
    weapon.bonuses[Stat::attack] = 2;
    weapon.tags.equipped = staff_equipped_tag;
    add(game.items, weapon);

    // The copies are made before Ann gets her battle picture and spells, so Bob and Cat do not
    // share them.
    game.heroes.resize(3, game.heroes[ann]);
    game.heroes[bob].tags.active = bob_active_tag;
    game.heroes[ann].battle = {.picture = 1, .palette = 0};
    // Both fields hold one more than the value they mean, so level_plus_one 2 is level 1. The
    // spell without a level cannot be learned by climbing levels.
    game.heroes[ann].spell_lists[0].spells[1] = {.attack_plus_one = 2, .level_plus_one = 2};
    game.heroes[ann].spell_lists[2].spells[5] = {.attack_plus_one = 3, .level_plus_one = 2};
    game.heroes[ann].spell_lists[3].spells[23] = {.attack_plus_one = 4};

    // Leaves hero pictures 0 to 2 and walkabout pictures 0 and 1, the limits to which the picture
    // commands clamp.
    game.sprites[sprite_type::hero].resize(3, game.sprites[sprite_type::hero][0]);
    game.sprites[sprite_type::walkabout].resize(2, game.sprites[sprite_type::walkabout][0]);

    game.attacks.resize(4);
    // Attack 3 is spell number 4. Without randomness or defence its cure is the same each time, so
    // a test can expect exact hit points.
    game.attacks[3] = {.target_class = TargetClass::own_side,
                       .damage_class = DamageClass::no_defence,
                       .flags = {.cure = true, .no_randomness = true}};
    return game;
}

TEST(TagCommands, SetOnlyOrdinaryTagsAndHideNpcsAtOnce) {
    Play game(party_game());
    const ExpectResults expect{game};
    // A negative number asks whether the tag is off, but -5000 is out of range and gives 0, not 1.
    // The last row adds two commands to show that the NPC is already gone within the same
    // expression, before another tick can run.
    expect({
        {cmd("checktag", 1), 0},
        {cmd("checktag", -1), 1},
        {cmd("checktag", 0), 0},
        {cmd("checktag", -5000), 0},
        {cmd("settag", 1999, 7)},
        {cmd("checktag", 1999), 1},
        {cmd("settag", 1999, 0)},
        {cmd("checktag", -1999), 1},
        {cmd("settag", 1, 1)},
        {cmd("settag", 2000, 1)},
        {cmd("npccopycount", 0), 1},
        {cmd("settag", 1500, 1) + cmd("npccopycount", 0), 0},
    });
    // Writes to tags 1 and 2000 must leave no trace, whatever checktag reports.
    EXPECT_FALSE(tag_is_set(1) || tag_is_set(2000));
}

TEST(MoneyCommands, AllowDebtOnlyByGettingAndNeverWrap) {
    Play game(party_game());
    const ExpectResults expect{game};
    const Expr money = cmd("partymoney");
    // A refused payment gives 0 and leaves the money alone; a successful one gives -1. Only
    // getmoney goes below zero, as 20 - 50 = -30 shows, while losemoney stops at 0. Sums stop at
    // the int32 limits. With -5 in hand, paying int32_max would pass the lower limit, so a
    // comparison made by plain subtraction could wrap and let it through.
    expect({
        {cmd("setmoney", 20)},
        {cmd("setmoney", -1)},
        {cmd("paymoney", 21), 0},
        {money, 20},
        {cmd("getmoney", -50)},
        {money, -30},
        {cmd("getmoney", 70)},
        {cmd("paymoney", 40), -1},
        {money, 0},
        {cmd("losemoney", 5)},
        {money, 0},
        {cmd("setmoney", int32_max - 1)},
        {cmd("getmoney", 5)},
        {money, int32_max},
        {cmd("losemoney", int32_min)},
        {money, int32_max},
        {cmd("paymoney", -5), -1},
        {money, int32_max},
        {cmd("setmoney", 0)},
        {cmd("getmoney", -5)},
        {cmd("paymoney", int32_max), 0},
        {cmd("getmoney", int32_min)},
        {money, int32_min},
    });
}

TEST(ItemCommands, ChangeTheInventoryByItemAndBySlot) {
    Play game(party_game());
    const ExpectResults expect{game};
    // A slot holds at most 99, so 120 potions fill slot 0 and leave 21 in slot 1. Deleting a
    // negative number does nothing, and deleting too many empties the slots. An item put in an
    // empty slot starts with a count of 1, but one that replaces another takes over its count,
    // which is why the 99 swords become 99 potions.
    expect({
        {cmd("getitem", 5, 1), 0, "(4): getitem: invalid item ID 5"},
        {cmd("getitem", potion, 120)},
        {cmd("checktag", has_potion_tag), 1},
        {cmd("deleteitem", potion, -3)},
        {cmd("inventory", potion), 120},
        {cmd("itemcountinslot", 1), 21},
        {cmd("deleteitem", potion, 500)},
        {cmd("checktag", has_potion_tag), 0},
        {cmd("itemidinslot", 1), -1},
        {cmd("itemcountinslot", 1), 0},
        {cmd("itemidinslot", 600), 0, "(4): cmd440: invalid item slot 600"},

        {cmd("setitemcountinslot", 7, 3), 0, "(4): set item count in slot: can't set count for empty slot 7"},
        {cmd("setiteminslot", 7, sword)},
        {cmd("itemcountinslot", 7), 1},
        {cmd("setitemcountinslot", 7, 99)},
        {cmd("setitemcountinslot", 7, 100), 0, "(4): cmd443: invalid count 100"},
        {cmd("setiteminslot", 7, -2), 0, "(4): cmd441: invalid item ID -2"},
        {cmd("setiteminslot", 7, potion)},
        {cmd("inventory", potion), 99},
        {cmd("checktag", has_potion_tag), 1},
    });
    // The caption is stored text, so it must be rebuilt when a script changes the slot.
    EXPECT_THAT(inventory[7].caption, testing::AllOf(HasSubstr("Potion"), HasSubstr("99")));
    // Clearing a slot also forgets its count: the next potion starts at 1 and not at 99. A count
    // of 0 empties the slot.
    expect({
        {cmd("setiteminslot", 7, -1)},
        {cmd("checktag", has_potion_tag), 0},
        {cmd("setiteminslot", 7, potion)},
        {cmd("itemcountinslot", 7), 1},
        {cmd("setitemcountinslot", 7, 0)},
        {cmd("itemidinslot", 7), -1},
    });
}

TEST(EquipmentCommands, KeepTheDefaultWeaponOutOfTheInventory) {
    Play game(party_game());
    const ExpectResults expect{game};
    // Equipment slots are numbered from 1 in scripts, and 1 is the weapon.
    const Expr held = cmd("checkequipment", 0, 1);
    const Expr attack = cmd("getherostat", 0, Stat::attack, 1);
    // Ann's own attack is 10, so the sword gives 15 and the staff 12. A new default does not
    // replace a sword in hand; it appears once the sword is taken off. When the default itself is
    // in hand, changing it swaps the weapon and its tag at once. The sword goes to the inventory
    // although it never came from there, while stick and staff do not. In equipwhere 0 means
    // nowhere, so the third slot is 3.
    expect({
        {cmd("getdefaultweapon", 5), -1},
        {cmd("getdefaultweapon", 41), 0},
        {cmd("checkequipment", 0, 99), -1},
        {cmd("forceequip", 41, 1, sword), 0, "(4): forceequip: invalid hero party slot 41"},

        // The party need not own what is forced on.
        {cmd("forceequip", 0, int32_min, sword)},
        {held, sword},
        {attack, 15},
        {cmd("setdefaultweapon", 0, staff)},
        {cmd("getdefaultweapon", 0), staff},
        {held, sword},
        {cmd("inventory", sword), 0},
        {cmd("unequip", 0, 1)},
        {held, staff},
        {attack, 12},
        {cmd("checktag", staff_equipped_tag), 1},
        {cmd("setdefaultweapon", 0, stick)},
        {held, stick},
        {attack, 10},
        {cmd("checktag", staff_equipped_tag), 0},
        {cmd("inventory", sword), 1},
        {cmd("inventory", stick) + cmd("inventory", staff), 0},

        {cmd("equipwhere", 0, helmet), 0},
        {cmd("equipwhere", 1, sword), 0},
        {cmd("addhero", bob), 1},
        {cmd("equipwhere", 1, helmet), 3},
    });
}

TEST(PartyCommands, MoveHeroesBetweenTheActivePartyAndTheReserve) {
    Play game(party_game());
    const ExpectResults expect{game};
    // The last hero cannot be deleted, so Ann stays. An unknown hero gives 0, and otherwise the
    // result is the slot. Bob goes to slot 40, the last of the reserve, even though he is locked.
    // Empty slots read as -1, yet findhero with -1 must not report one. Ranks skip gaps: with slot
    // 1 empty, Cat in slot 2 has rank 1.
    expect({
        {cmd("deletehero", ann)},
        {cmd("herobyslot", 0), ann},
        {cmd("addhero", 3), 0},
        {cmd("addhero", bob), 1},
        {cmd("checktag", bob_active_tag), 1},
        {cmd("addhero", cat), 2},
        {cmd("roominactiveparty"), 1},
        {cmd("lockhero", bob)},
        {cmd("swapouthero", bob)},
        {cmd("findhero", bob), 40},
        {cmd("findhero", -1), -1},
        {cmd("findhero", -2), -1},
        {cmd("checktag", bob_active_tag), 0},
        {cmd("rankincaterpillar", cat), 1},
        {cmd("rankincaterpillar", bob), -1},
        {cmd("herobyrank", 1), cat},
        {cmd("herobyslot", 1), -1},
        {cmd("herobyslot", 41), -1},
    });
    // The lock moves with the hero from slot 1 to slot 40.
    EXPECT_TRUE(hero_lock_bits[40]);
    // Hero -7 is taken as 0, so Ann goes and Cat leads. Deleting Cat leaves nobody active, and Bob
    // is brought in from the reserve; as the only hero he cannot be swapped out again. Position 99
    // is clamped to 40. The loop adds 39 heroes to the two Bobs, which fills all 41 slots, so
    // addhero gives -1 and a swap out finds no room.
    expect({
        {cmd("unlockhero", bob)},
        {cmd("deletehero", -7)},
        {cmd("leader"), cat},
        {cmd("deletehero", cat)},
        {cmd("herobyslot", 0), bob},
        {cmd("swapouthero", bob)},
        {cmd("herobyslot", 0), bob},

        // Of two copies, the last one comes in.
        {cmd("addhero", bob), 1},
        {cmd("swapbyposition", 1, 99)},
        {cmd("swapinhero", bob)},
        {cmd("herobyslot", 40), -1},
        {cmd("rankincaterpillar", bob), 1},

        {for_(local(0), 2, 40, {cmd("addhero", ann)})},
        {cmd("addhero", cat), -1},
        {cmd("swapouthero", bob)},
        {cmd("findhero", bob), 0},
    });
    // Bob was unlocked while in the reserve, so no later move or added hero may bring a lock back.
    EXPECT_TRUE(hero_lock_bits.none());
}

TEST(PartyCommands, ChangeAndRestoreHowHeroesLook) {
    Play game(party_game());
    const ExpectResults expect{game};
    const Frame* old_walkabout = party_walkabouts[0].sprite.at(0);
    // The last argument is 0 for battle and 1 for the walkabout, and 7 and -5 are clamped to
    // these. Picture 9999 becomes 2 in battle but 1 on the map, where there are fewer pictures.
    expect({
        {cmd("setheropicture", 0, 9999, 0)},
        {cmd("setheropicture", 0, 9999, 7)},
        {cmd("getheropicture", -5, -5), 2},
        {cmd("getheropicture", 0, 1), 1},
    });
    // A different frame shows that the drawn sprite was replaced too, and not just the stored
    // number.
    EXPECT_NE(party_walkabouts[0].sprite.at(0), old_walkabout);
    // Palettes are limited to the range from -1 to 32767. Setting battle values leaves the
    // walkabout alone. The bad argument 2 is reported for slot 0 but passes silently for slot 1,
    // which is empty. Resetting the picture keeps the palette, which has its own command.
    expect({
        {cmd("setheropalette", 0, 40000, 0)},
        {cmd("setheropalette", 0, -9, 1)},
        {cmd("getheropalette", 0, 1), -1},
        {cmd("resetheropicture", 0, 2), 0, "(4): cmd449: invalid in or out of battle 2"},
        {cmd("resetheropicture", 1, 2)},
        {cmd("resetheropicture", 0, 0)},
        {cmd("getheropicture", 0, 0), 1},
        {cmd("getheropalette", 0, 0), 32767},
        {cmd("resetheropalette", 0, 0)},
        {cmd("getheropalette", 0, 0), 0},
        {cmd("resetheropicture", 0, 1)},
        {cmd("getheropicture", 0, 1), 0},
    });
}

TEST(GrowthCommands, ReachStatsLevelsAndTheWeaponPicture) {
    Play game(party_game());
    const ExpectResults expect{game};
    // Stat -3 is clamped to hit points and slot 99 to 40. Numbers past the ordinary stats reach
    // other fields: 12 is the level and the levels gained, 13 the weapon picture and palette, and
    // 99 is clamped to 13.
    expect({
        {cmd("setherostat", 0, -3, 55, 0)},
        {cmd("getherostat", 0, Stat::hp, -1), 55},
        {cmd("getherostat", 0, Stat::hp, 2), 100},
        {cmd("setherostat", 99, 12, 7, 0)},
        {cmd("setherostat", 99, 12, 8, 1)},
        {cmd("setherostat", 99, 13, 9, 0)},
        {cmd("setherostat", 99, 99, 10, 1)},
        {cmd("herolevelled", 99), 8},
    });
    EXPECT_EQ(hero_states[40].lev, 7);
    EXPECT_EQ(hero_states[40].wep, (SpriteChoice{.picture = 9, .palette = 10}));
}

TEST(GrowthCommands, RaiseAndLowerLevels) {
    Play game(party_game());
    const ExpectResults expect{game};
    const Expr max_hp = cmd("getherostat", 0, Stat::hp, 1);
    // Level 2 needs 30 + 41 = 71, so 75 points reach it with 125 - 75 = 50 to go, and each level
    // adds 3 to maximum hit points. spellslearnt gives the attack and spellslearntid one more: 2
    // and 3. Level -1 is ignored, so the spells survive until learnlevelspells, with 1 as its last
    // argument, forgets them. At 35 points level 1 teaches them again. Experience -1 is ignored as
    // well.
    expect({
        {cmd("experiencetolevel", -4), 0},
        {cmd("experiencetolevel", 3), 30 + 41 + 54},
        {cmd("giveexperience", 0, 75)},
        {cmd("herolevelled", 0), 2},
        {max_hp, 106},
        {cmd("experiencetonextlevel", 0), 50},
        {cmd("spellslearnt", 0, -1), 2},
        {cmd("spellslearnt", 0, 1), 2},
        {cmd("spellslearntid", 0, 1), 3},
        {cmd("spellslearnt", 0, 2), 0},
        {cmd("spellslearntid", 41, 0), 0, "(4): cmd469: invalid hero party slot 41"},

        // The levels of the last award do not count again.
        {cmd("giveexperience", 0, 1)},
        {max_hp, 106},
        {cmd("totalexperience", 0), 76},

        {cmd("setherolevel", 0, -1, 1)},
        {cmd("setherolevel", 0, 0, 0)},
        {cmd("herolevelled", 0), -2},
        {max_hp, 100},
        {cmd("experiencetonextlevel", 0), 30},
        {cmd("knowsspell", 0, 2), 1},
        {cmd("learnlevelspells", 0, 1)},
        {cmd("knowsspell", 0, 2), 0},
        {cmd("setexperience", 0, 35, 0)},
        {cmd("knowsspell", 0, 2), 1},
        {cmd("setexperience", 0, -1, 1)},
        {cmd("getherostat", 0, 12, 0), 1},

        // Set back to level 0 the hero climbs no level, so nothing is recomputed and no spell is forgotten.
        {cmd("setexperience", 0, 5, 1)},
        {cmd("herolevelled", 0), -1},
        {cmd("knowsspell", 0, 2), 1},
    });
}

TEST(GrowthCommands, ShareExperienceAmongTheLivingUnlessTheGameSaysOtherwise) {
    Play game(party_game());
    const ExpectResults expect{game};
    // Cat has no hit points left, so 5 is shared by two and the half is dropped: 2 each.
    expect({
        {cmd("addhero", bob), 1},
        {cmd("addhero", cat), 2},
        {cmd("setherostat", 2, Stat::hp, 0, 0)},
        {cmd("giveexperience", -1, 5)},
        {cmd("totalexperience", 1), 2},
        {cmd("totalexperience", 2), 0},
    });
    set_rule(Rule::dead_heroes_share_experience, true);
    // Now three share 11, and 3.67 rounds to 4. Bob goes from 2 to 6 and Cat from 0 to 4.
    expect({
        {cmd("giveexperience", -1, 11)},
        {cmd("totalexperience", 1), 6},
        {cmd("totalexperience", 2), 4},
    });
}

TEST(SpellCommands, ReadWriteTeachAndForget) {
    Play game(party_game());
    const ExpectResults expect{game};
    // The last argument of canlearnspell is 1 for learning by level and 0 for learning from an
    // item, the one way open to spell 4. Slot -1 teaches the whole party and gives the number of
    // heroes who learned. With 24 slots to a list, 2 * 24 + 47 would be the same place as 3 * 24 +
    // 23, so reading 0 shows that a slot does not run on into the next list. The second copy in
    // list 1 shows that forgetting removes every copy.
    expect({
        {cmd("canlearnspell", 9, 4, 0), 0, "(4): can learn spell: fail on empty party slot 9"},
        {cmd("canlearnspell", 0, 0, 0), 0},
        {cmd("canlearnspell", 0, 4, 1), 0},
        {cmd("canlearnspell", 0, 4, 0), 1},
        {cmd("teachspell", -1, 4, 0), 1},
        {cmd("canlearnspell", 0, 4, 0), 0},
        {cmd("writespell", 0, 3, 23, -1)},
        {cmd("readspell", 0, 3, 23), 4},
        {cmd("readspell", 0, 2, 47), 0},
        {cmd("writespell", 0, 1, 0, 4)},
        {cmd("forgetspell", 0, 4), 1},
        {cmd("knowsspell", 0, 4), 0},
        {cmd("forgetspell", 0, 4), 0},
        {cmd("forgetspell", 0, 0), 1},
        {cmd("knowsspell", 0, 0), 0},
        {cmd("setlevelmp", 0, 7, 12)},
        {cmd("getlevelmp", 0, 7), 12},
        {cmd("getlevelmp", 0, 8), 0, "(4): getlevelmp: invalid mp level 8"},
    });
}

TEST(SpellCommands, CureOneHeroOutsideBattle) {
    Play game(party_game());
    const ExpectResults expect{game};
    // Attack 3 and spell number 4 are the same cure, and the two together raise Bob from 1 to 21.
    // Ann stays at 1, so only the chosen target is cured. Slot 2 is empty, which gives 0 without
    // an error, and -1 is allowed as the last argument while -2 is not.
    expect({
        {cmd("addhero", bob), 1},
        {cmd("setherostat", 0, Stat::hp, 1, 0)},
        {cmd("setherostat", 1, Stat::hp, 1, 0)},
        {cmd("outsidebattlecure", 3, 1, -1), 1},
        {cmd("outsidebattlecureid", 4, 1, 0), 1},
        {cmd("getherostat", 1, Stat::hp, 0), 21},
        {cmd("getherostat", 0, Stat::hp, 0), 1},
        {cmd("outsidebattlecure", 3, 2, 0), 0},
        {cmd("outsidebattlecure", 4, 0, 0), 0, "(4): outsidebattlecure: invalid attack ID 4"},
        {cmd("outsidebattlecureid", 0, 0, 0), 0, "(4): cmd467: invalid attack ID 0"},
        {cmd("outsidebattlecure", 3, 0, -2), 0, "(4): outsidebattlecure: invalid hero party slot -2"},
    });
}

} // namespace
