// The status, equip, items, spells and team screens, the pickers, renaming and the minimap, worked by keys.
#include "gamedata/global_texts.h"
#include "graphics/widgets/fades.h"
#include "menus/party/equip_screen.h"
#include "menus/party/hero_picker.h"
#include "menus/party/items_screen.h"
#include "menus/party/rename_screen.h"
#include "menus/party/spells_screen.h"
#include "menus/party/status_screen.h"
#include "menus/party/team_screen.h"
#include "menus/tools/minimap.h"
#include "screen_test_game.h"
#include "world/equipment.h"
#include "world/menu_stack.h"
#include "world/tags.h"

using namespace screen_test;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr int head = 1; // the place of the cap

// Takes off what is worn there first, then puts the item on. Items are passed as their number plus
// one, which leaves 0 for an empty place; stick is passed as the default weapon.
void wear(Item item, int place) {
    unequip_slot(0, place, stick + 1, Reequip::nothing);
    equip_item(item + 1, 0, place, stick + 1);
}

// Opens the items screen and uses the first slot.
void use_first_item(Play& game) {
    game.start(run_items_menu);
    // The cursor starts on the top line. Down reaches the first slot, the first enter picks the
    // item up, and the second, on the same slot, uses it.
    game.press({Key::down, Key::enter, Key::enter});
}

TEST(PartyScreens, OpenFromTheMainMenuAndLeaveItOpen) {
    Play game(small_game());
    game.press(Key::escape);
    for (const auto& [entry, text] : {std::pair{"Items", "AUTOSORT"},
                                      {"Spells", "White"},
                                      {"Status", "Level 0"},
                                      {"Equip", "-EXIT-"},
                                      {"Order", "Ann"}}) {
        ASSERT_TRUE(game.choose(entry));
        EXPECT_TRUE(shows(game, text));
        game.press({Key::escape});
        EXPECT_FALSE(game.shows(text));
        // Closing a screen must leave the main menu open beneath it, or the next entry could not
        // be chosen.
        EXPECT_EQ(open_menus.size(), 1U) << entry;
    }
}

TEST(PartyScreens, CopeWithAnEmptyParty) {
    Play game(small_game());
    // Party slots hold the hero's number plus one, so 0 empties the slot of the only hero.
    party_slots[0] = 0;
    for (const auto screen : {run_status_screen, run_equip_menu, run_spells_menu}) {
        game.start([screen] { screen(0); });
        // With nobody to show, these screens end by themselves, without a key. The picker below
        // stays open until escape, as it is told to ask regardless.
        EXPECT_FALSE(game.busy());
    }
    game.start([] { rename_hero_screen(0, Renaming::required); });
    EXPECT_FALSE(game.busy());
    game.start([] { pick_party_hero_menu("Who?", LoneHero::asked_for); });
    game.press({Key::left, Key::right, Key::escape});
    EXPECT_FALSE(game.busy());
}

TEST(StatusScreen, ShowsWhatAppliesToEachHero) {
    GameDef definition = small_game();
    definition.heroes[bob].spell_lists[0].type = SpellListType::level_mp;
    Play game(definition);
    // Slot 1 stays empty, so going from Ann to Bob also checks that gaps in the party are skipped.
    join(bob, 2);
    hp(0) = 42;
    // What is shown is the difference, 60 - 10 = 50.
    hero_exp[0] = {.gathered = 10, .needed = 60};
    // A hero at the level cap has no next level, so the line about experience must be missing for
    // Bob.
    hero_states[2].lev = gen[gen_word::level_cap];
    level_mp[2] = {1, 2, 3, 4, 5, 6, 7, 8};
    battle_menus[2][5] = battle_menu_spell_list(8);

    game.start([] { run_status_screen(0); });
    for (const char* text : {"Ann", "42/100", "20/20", "50 Experience for next Level"})
        EXPECT_TRUE(shows(game, text));
    EXPECT_FALSE(game.shows("Level MP"));
    game.press(Key::left);
    for (const char* text : {"Bob", "Level MP", "1/2/3/4", "5/6/7/8"})
        EXPECT_TRUE(shows(game, text));
    // Bob's spell list runs on level MP, so the ordinary MP figure is left out for him.
    EXPECT_FALSE(game.shows("20/20") || game.shows("Experience"));
}

TEST(StatusScreen, PutsElementalEffectsIntoWords) {
    const Play game(small_game());
    // The choice depends on the rounded figure: a tiny negative multiplier counts as immune, not
    // as absorbing 0%. A multiplier of 1 changes nothing and gets no text.
    for (const auto& [multiplier, text] : {std::pair{-0.5F, "Absorbs 50% damage from Fire"},
                                           {0.0F, "Immune to Fire"},
                                           {-0.000001F, "Immune to Fire"},
                                           {0.333F, "33.3% damage from Fire"},
                                           {1.0F, ""},
                                           {2.0F, "200% damage from Fire"}})
        EXPECT_EQ(elemental_effect_text("Fire", multiplier), text);
}

TEST(StatusScreen, ScrollsALongListOfElements) {
    GameDef definition = small_game();
    // A multiplier of 0 for every element gives Ann one line per element, more than fit, so the
    // page has to scroll.
    definition.heroes[ann].elementals.fill(0);
    Play game(definition);
    join(bob, 1);
    game.start([] { run_status_screen(0); });
    game.press(Key::enter);
    EXPECT_TRUE(shows(game, "Elemental Effects:"));
    game.press(Key::end);
    EXPECT_TRUE(shows(game, "Immune to " + element_names().back()));
    EXPECT_FALSE(game.shows("Elemental Effects:"));
    // Changing hero keeps the page, so Bob's effects appear, not his figures. Two more enters pass
    // the third page and return to the first.
    game.press(Key::right);
    EXPECT_TRUE(shows(game, "No Elemental Effects"));
    game.press(Key::enter, 2);
    EXPECT_TRUE(shows(game, "100/100"));
}

TEST(StatusScreen, RenamesOnItsThirdPageAndClosesWhenThatIsCancelled) {
    GameDef definition = small_game();
    definition.heroes[ann].rename_on_status = true;
    Play game(definition);
    game.start([] { run_status_screen(0); });
    // Two enters lead to the third page, which opens the name entry for a hero who may be renamed.
    // Typing continues the present name: "Ann" and "a b" make "Anna b".
    game.press(Key::enter, 2);
    game.type("a b");
    game.press(Key::enter);
    EXPECT_TRUE(shows(game, "Anna b") && shows(game, "100/100"));
    // Removes a letter and then cancels. The name stays as it was, and cancelling closes the whole
    // status screen, not just the entry.
    game.press({Key::enter, Key::enter, Key::backspace, Key::escape});
    EXPECT_EQ(hero_names[0], "Anna b");
    EXPECT_FALSE(game.busy());
}

TEST(RenameScreen, KeepsToTheLimitAndCanInsistOnAName) {
    GameDef definition = small_game();
    definition.heroes[ann].max_name_length = 5;
    Play game(definition);
    // Begins with a dark screen to check that the entry fades in by itself. It must be dark again
    // once the entry is done.
    screen_fadeout();
    game.start([] { rename_hero_screen(0, Renaming::required); });
    game.tick();
    EXPECT_TRUE(faded_in && shows(game, "Name the Hero"));
    // Escape cannot leave when a name is required; it restores the old one. Typing therefore
    // continues from "Ann", not "An", and "Annette" is cut at five letters to "Annet".
    game.press({Key::backspace, Key::escape});
    game.type("ette");
    game.press(Key::enter);
    EXPECT_FALSE(game.busy());
    EXPECT_EQ(hero_names[0], "Annet");
    EXPECT_FALSE(faded_in);
    EXPECT_EQ(gen[gen_word::joystick_enabled], 0);
}

TEST(HeroPicker, SkipsGapsAndAsksOnlyWhenThereIsAChoice) {
    Play game(small_game());
    // Moves Ann to slot 1, so the first slot is a gap.
    swap_party_slots(0, 1);
    // Lives outside the lambda because the picker returns only after the keys have been pressed.
    // It keeps its last value, so the check that the game is no longer busy guards against reading
    // a stale answer.
    std::optional<int> picked;
    const auto pick = [&](std::initializer_list<Key> keys) {
        game.start([&] { picked = pick_party_hero_menu("Who?"); });
        game.press(keys);
        EXPECT_FALSE(game.busy());
        return picked;
    };
    // With one hero the answer comes without a key. Once Bob is in slot 3, left from slot 1 wraps
    // to him, and two steps right come back to 1.
    EXPECT_EQ(pick({}), 1);
    join(bob, 3);
    EXPECT_EQ(pick({Key::left, Key::enter}), 3);
    EXPECT_EQ(pick({Key::right, Key::right, Key::enter}), 1);
    EXPECT_EQ(pick({Key::escape}), std::nullopt);
}

TEST(Minimap, FlashesAMarkerUntilAnyKeyIsPressed) {
    // Sixty by fifty tiles at four pixels give 240 by 200, so the map fills the height and leaves
    // (320 - 240) / 2 = 40 at each side.
    Play game(starter_game(std::vector<std::string>(50, std::string(60, '#'))));
    game.start([] { run_minimap(30, 50); });
    // A tile takes four pixels, which leaves a margin of 40 on either side.
    const auto at = [&](int x, int y) { return game.picture().at(40 + x, y); };
    const int flash = ui_colors[ui_color::selected_item];
    const int wall = plain_tile::wall + 1;
    // The position 30, 50 is drawn at a fifth of its size, 6, 10. The marker is four pixels
    // square, so it covers 6 to 9 and 10 to 13; the first and last points lie just outside.
    EXPECT_THAT((std::array{at(5, 10), at(6, 10), at(9, 13), at(9, 14)}),
                ElementsAre(wall, flash, flash, wall));
    game.tick();
    EXPECT_EQ(at(6, 10), 0);
    game.press(Key::q);
    EXPECT_FALSE(game.busy());
}

TEST(EquipScreen, PreviewsAndWearsWhatFitsTheHero) {
    GameDef definition = small_game();
    definition.items[sword].tags.equipped = 9;
    definition.items[pebble].equip_kind = static_cast<EquipKind>(6);
    definition.items[pebble].wearers.fill(true);
    // Caps attack at 13, the figure the preview has to show, so that a bonus is not displayed
    // beyond what the hero can reach.
    definition.gen[gen_word::stat_caps + static_cast<int>(Stat::attack)] = 13;
    Play game(definition);
    join(bob, 1);
    put(0, pebble);
    put(1, sword);

    // Starts with Bob, who cannot wear the sword: although the party owns one, his list offers
    // just the stick.
    game.start([] { run_equip_menu(1); });
    game.press(Key::enter);
    EXPECT_TRUE(shows(game, "Stick"));
    EXPECT_FALSE(game.shows("Sword"));
    // Closes the list, since left changes hero only from the list of places, and moves to Ann, who
    // can wear the sword.
    game.press({Key::escape, Key::left, Key::enter});
    EXPECT_TRUE(shows(game, stat_name(2) + "+5") && shows(game, "13") && shows(game, stat_name(8) + "-2"));
    // Wears the sword, then up from the weapon wraps to the exit line at the bottom.
    game.press({Key::enter, Key::up, Key::enter});
    EXPECT_FALSE(game.busy());
    EXPECT_EQ(equipment[0][weapon_slot], sword + 1);
    // The sword has left the inventory, and the stick it replaced has not entered it, because a
    // default weapon is not kept as an item.
    EXPECT_EQ(owned(sword) + owned(stick), 0);
    EXPECT_TRUE(tag_is_set(9));
}

TEST(EquipScreen, TakesThingsOffOneByOneOrAllAtOnce) {
    Play game(small_game());
    wear(cap, head);
    game.start([] { run_equip_menu(0); });
    // Nothing else fits the head, so the list consists of the line for taking the cap off, and the
    // next enter chooses it.
    game.press({Key::down, Key::enter});
    EXPECT_TRUE(shows(game, "Nothing"));
    game.press(Key::enter);
    EXPECT_EQ(owned(cap), 1);

    // Changes the equipment behind the open screen. The two enters that follow reopen the list for
    // the head, where the cap now comes first, and put it back on.
    wear(sword, weapon_slot);
    game.press({Key::enter, Key::enter});
    EXPECT_THAT(equipment[0], ElementsAre(sword + 1, cap + 1, 0, 0, 0));
    // The line above the exit takes everything off. The weapon place is not left empty but goes
    // back to the default stick, while sword and cap return to the inventory.
    game.press({Key::end, Key::up, Key::enter});
    EXPECT_THAT(equipment[0], ElementsAre(stick + 1, 0, 0, 0, 0));
    EXPECT_THAT((std::array{owned(sword), owned(cap), owned(stick)}), ElementsAre(1, 1, 0));
}

TEST(EquipScreen, NeverLosesAnItemToAFullInventory) {
    GameDef definition = small_game();
    definition.items[pebble].equip_kind = EquipKind::armour_1;
    definition.items[pebble].wearers.fill(true);
    Play game(definition);
    wear(sword, weapon_slot);
    wear(cap, head);
    // Fills every slot, so an item taken off has nowhere to go.
    fill_small_inventory({{{key, 1}, {pebble, 2}, {potion, 1}}});

    game.start([] { run_equip_menu(0); });
    game.press({Key::end, Key::up, Key::enter});
    // Tries to take off just the cap: the pebble is listed first, so down is needed to reach the
    // line for nothing.
    game.press({Key::home, Key::down, Key::enter, Key::down, Key::enter});
    // Tries to exchange the cap for a pebble. One of the two pebbles would remain and keep the
    // slot occupied, so the cap still finds no room.
    game.press({Key::enter, Key::enter});
    EXPECT_THAT(equipment[0], ElementsAre(sword + 1, cap + 1, 0, 0, 0));
    EXPECT_EQ(owned(pebble), 2);

    // With a single pebble the exchange works: wearing it empties the slot that the cap then
    // takes.
    put(1, pebble, 1);
    game.press({Key::enter, Key::enter});
    EXPECT_EQ(equipment[0][head], pebble + 1);
    EXPECT_THAT((std::array{owned(cap), owned(pebble)}), ElementsAre(1, 0));
}

TEST(EquipScreen, CopesWithoutADefaultWeapon) {
    Play game(small_game());
    wear(sword, weapon_slot);
    // Without a default weapon the weapon place may be left empty, so the list offers nothing
    // there too.
    hero_states[0].def_wep = 0;
    game.start([] { run_equip_menu(0); });
    game.press(Key::enter);
    EXPECT_TRUE(shows(game, "Nothing"));
    game.press(Key::enter);
    EXPECT_EQ(equipment[0][weapon_slot], 0);
    EXPECT_EQ(owned(sword), 1);
}

TEST(ItemsScreen, MovesAndDiscardsStacksButKeepsWhatMustBeKept) {
    Play game(small_game());
    put(0, key);
    put(2, potion, 3);
    game.start(run_items_menu);
    // Picks up the key in slot 0 and sets it down in the empty slot 1. Enter on a different slot
    // moves the item instead of using it.
    game.press({Key::down, Key::enter, Key::right, Key::enter});
    EXPECT_FALSE(inventory[0].used);
    // Carries the key up to the top line and right to the trash, where it is refused.
    game.press({Key::enter, Key::up, Key::right, Key::enter});
    EXPECT_TRUE(shows(game, "Cannot Discard Key"));
    EXPECT_EQ(inventory[1].item, key);

    game.press({Key::escape, Key::down});
    EXPECT_TRUE(shows(game, "Heals a little"));
    // The potions lie in the third column, below the trash, so up leads straight to it. The whole
    // stack of 3 goes. Right then wraps to the exit.
    game.press({Key::enter, Key::up, Key::enter, Key::right, Key::enter});
    EXPECT_THAT((std::array{owned(key), owned(potion)}), ElementsAre(1, 0));
    EXPECT_FALSE(game.busy());
}

TEST(ItemsScreen, SortsBySwappingUsableItemsForward) {
    Play game(small_game());
    put(1, sword);
    put(3, cap);
    put(7, potion);
    put(599, key);
    game.start(run_items_menu);
    game.press({Key::right, Key::enter});
    // Gaps are closed first, giving sword, cap, potion, key. The potion then changes places with
    // the sword, which is why the cap ends up before the sword instead of keeping its old place
    // behind it.
    EXPECT_THAT((std::array{inventory[0].item, inventory[1].item, inventory[2].item, inventory[3].item}),
                ElementsAre(potion, cap, sword, key));
    EXPECT_TRUE(is_greyed(game, "Sword"));
    EXPECT_FALSE(is_greyed(game, "Potion"));
}

TEST(ItemsScreen, FollowAnArrowPressedWithAUseThatEndedNothing) {
    Play game(small_game());
    put(0, potion);
    put(1, key);
    game.start(run_items_menu);
    // Both keys are tapped before a single tick, so the screen meets them together and must handle
    // enter before it follows the arrow.
    const auto press_together = [&](Key first, Key second) {
        tap_key(first);
        tap_key(second);
        game.tick();
    };
    game.press({Key::down, Key::enter, Key::up, Key::right});
    press_together(Key::enter, Key::right); // sorts, and steps on to the trash
    EXPECT_TRUE(shows(game, "Discard Potion"));

    // Drops the potion, picks up the key from the next slot and carries it to the trash, so that
    // the next pair of keys meets a refusal.
    game.press({Key::escape, Key::down, Key::left, Key::enter, Key::up, Key::right});
    EXPECT_TRUE(shows(game, "Cannot Discard Key"));
    press_together(Key::enter, Key::left);
    // The refused discard must not swallow the arrow: the cursor has left the trash and the
    // message is gone.
    EXPECT_FALSE(shows(game, "Cannot Discard Key"));
    EXPECT_EQ(owned(key), 1);
}

TEST(ItemsScreen, PagesToEitherEndInItsColumn) {
    Play game(small_game());
    put(599, potion);
    game.start(run_items_menu);
    // Left from the first entry wraps to the trash in the third column. Slot 599 is in that column
    // too, as 599 = 3 * 199 + 2, and paging must keep to it.
    game.press(Key::left);
    game.press(Key::page_down, 11);
    game.press(Key::down);
    EXPECT_TRUE(shows(game, "Heals a little") && shows(game, "Potion"));
    game.press(Key::page_up, 11);
    EXPECT_TRUE(shows(game, "TRASH"));
}

TEST(ItemUse, RepeatsUntilTheStackIsGoneAndThenOnlyShows) {
    Play game(small_game());
    join(bob, 2);
    hp(0) = 11;
    hp(2) = 22;
    put(0, potion, 2);
    use_first_item(game);
    EXPECT_TRUE(shows(game, "11/100 HP"));
    // Heals Ann, then goes down to Bob past the empty slot 1 and heals him with the last potion.
    game.press({Key::enter, Key::down, Key::enter});
    // The picker stays open with a count of 0, so the player can see the effect. The next enter
    // closes it and heals nobody.
    EXPECT_TRUE(shows(game, "Potion  x 0") && shows(game, "32/100 HP"));
    game.press({Key::enter});
    EXPECT_THAT((std::array{hp(0), hp(2), owned(potion)}), ElementsAre(21, 32, 0));
    EXPECT_FALSE(game.shows("HP"));
}

TEST(ItemUse, HandsATextBoxToTheMap) {
    Play game(small_game());
    put(0, letter);
    game.press(Key::escape);
    ASSERT_TRUE(game.choose("Items"));
    // The text box belongs to the map, so using the letter has to close both the items screen and
    // the main menu before the box can appear.
    game.press({Key::down, Key::enter, Key::enter});
    EXPECT_TRUE(game.wait_for_text("Dear Ann", 20));
    EXPECT_EQ(owned(letter), 0);
}

TEST(ItemUse, TeachesOnlyAHeroWhoCanLearn) {
    Play game(small_game());
    join(bob, 1);
    put(0, scroll);
    use_first_item(game);
    EXPECT_TRUE(shows(game, "Bob"));
    // Ann is selected first and cannot learn the spell. The failed attempt must not use up the
    // scroll.
    game.press(Key::enter);
    EXPECT_EQ(owned(scroll), 1);
    game.press({Key::enter, Key::enter, Key::down, Key::enter});
    EXPECT_TRUE(shows(game, "Bob learned Revive"));
    // The message waits for a key, and any will do.
    game.press({Key::x});
    EXPECT_EQ(spell_lists[1][0][0], revive + 1);
    EXPECT_EQ(owned(scroll), 0);
}

TEST(TargetPicker, RemembersTheChoiceOfAllTargets) {
    Play game(small_game());
    join(bob, 1);
    hp(0) = hp(1) = 10;
    put(0, tent);
    use_first_item(game);
    // Right selects both heroes, and this lasts through the second use; left returns to Ann alone.
    // At 10 points a use, Ann goes from 10 to 40 and Bob to 30. The tent is not used up.
    game.press({Key::right, Key::enter, Key::enter, Key::left, Key::enter});
    EXPECT_THAT((std::array{hp(0), hp(1), owned(tent)}), ElementsAre(40, 30, 1));
}

TEST(TargetPicker, OffersOnlyHeroesWhoCanReceiveTheAttack) {
    Play game(small_game());
    join(bob, 1);
    join(cid, 2);
    hp(0) = hp(1) = 50;
    hp(2) = 0;
    put(0, feather);
    use_first_item(game);
    // Cid is the only hero at 0 and so the only target; up has nowhere to go. After the first use
    // no target is left, and the second enter changes nothing.
    game.press({Key::up, Key::enter, Key::enter});
    EXPECT_THAT((std::array{hp(0), hp(1), hp(2)}), ElementsAre(50, 50, 10));
    EXPECT_FALSE(game.shows("HP"));
}

TEST(TargetPicker, ShowsNamesForAStatThatHeroesLack) {
    GameDef definition = small_game();
    // Heroes have no pair of figures for this stat, so the picker falls back to their names.
    definition.attacks[heal].target_stat = status_register::poison;
    Play game(definition);
    put(0, potion);
    use_first_item(game);
    EXPECT_TRUE(shows(game, "Ann"));
}

TEST(SpellsScreen, CastsAgainAndAgainWhileTheMpLast) {
    Play game(small_game());
    hp(0) = 10;
    game.start([] { run_spells_menu(0); });
    EXPECT_TRUE(is_greyed(game, "Hit"));
    game.press(Key::enter);
    EXPECT_TRUE(shows(game, "8 MP 20/20") && shows(game, "Mends wounds"));
    // Opens the choice of target and cancels it. MP must be charged on casting, not on choosing.
    game.press({Key::enter, Key::escape});
    EXPECT_EQ(hero_states[0].cur[Stat::mp], 20);

    // The first enter opens the choice of target and the next two cast: 20 - 8 - 8 = 4. That is
    // too little for another, so the last enter just closes the picker.
    game.press({Key::enter, Key::enter, Key::enter, Key::enter});
    EXPECT_EQ(hp(0), 30);
    EXPECT_TRUE(shows(game, "8 MP 4/20"));
    game.press({Key::up, Key::enter, Key::down, Key::enter});
    EXPECT_FALSE(game.busy());
}

TEST(SpellsScreen, ChargesLevelMpByRowAndMpBesides) {
    GameDef definition = small_game();
    definition.heroes[ann].spell_lists[0].type = SpellListType::level_mp;
    Play game(definition);
    // Spells stand three to a row, so index 5 is the third in the second row and draws on the
    // second level.
    spell_lists[0][0][5] = heal + 1;
    level_mp[0] = {4, 1};
    hero_states[0].cur[Stat::mp] = 3;
    game.start([] { run_spells_menu(0); });
    // Left from the first column wraps to the third, where the spell is.
    game.press({Key::enter, Key::down, Key::left});
    EXPECT_TRUE(shows(game, "Level MP 2:  1"));
    game.press({Key::enter, Key::enter, Key::enter, Key::enter});
    EXPECT_THAT(level_mp[0], ElementsAre(4, 0, 0, 0, 0, 0, 0, 0));
    // The spell costs 8 MP but Ann has 3. For a level MP list that does not prevent casting; what
    // there is gets taken and the figure stops at 0.
    EXPECT_EQ(hero_states[0].cur[Stat::mp], 0);
}

TEST(SpellsScreen, ListsAtMostFourListsAndHidesThoseItShould) {
    GameDef definition = small_game();
    definition.heroes[bob].hide_empty_spell_lists = true;
    definition.heroes[bob].spell_lists[1] = {
        .name = "Luck", .type = SpellListType::random, .spells = {{{heal + 1, 1}}}};
    Play game(definition);
    join(bob, 1);
    // Asks for more lists than the screen shows. The height at which "Exit" stands tells how many
    // lines were put above it.
    battle_menus[0] = {-1, -1, -9, -1, -1, -1};
    game.start([] { run_spells_menu(0); });
    game.press(Key::end);
    EXPECT_EQ(game.find("Exit").value_or(ScreenText{}).y, 65);
    game.press(Key::right);
    // Bob's random list holds a spell, but it cannot be cast from here and is not listed. His
    // empty lists are hidden too, so nothing remains.
    EXPECT_TRUE(shows(game, "Bob has no spells"));
    game.press(Key::enter);
    EXPECT_FALSE(game.busy());
}

void open_team(Play& game, TeamForm form = TeamForm::team) {
    game.start([form] { run_team_menu(form); });
}

TEST(TeamScreen, RemovesAHeroToTheLowestEmptySlotButNeverTheLast) {
    Play game(small_game());
    join(bob, 1);
    join(cid, 4);
    open_team(game);
    // Picks up Ann; up then wraps to the line for removing at the bottom. The reserve begins at
    // slot 4, which Cid holds, so she goes to slot 5.
    game.press({Key::enter, Key::up, Key::enter});
    EXPECT_EQ(party_slots[5], ann + 1);
    EXPECT_THAT(game.text(), HasSubstr("Cid\nAnn\n-REMOVE-\n"));

    game.press({Key::down, Key::enter, Key::down, Key::right, Key::enter, Key::escape});
    // Bob is now the only active hero, so removing him is refused. He stays picked up, and one
    // line higher he can still be exchanged for Ann.
    game.press({Key::enter, Key::up, Key::enter});
    EXPECT_EQ(party_slots[1], bob + 1);
    game.press({Key::up, Key::enter});
    EXPECT_EQ(party_slots[1], ann + 1);
}

TEST(TeamScreen, HoldsLockedHeroesWhereTheyAre) {
    Play game(small_game());
    join(bob, 4);
    join(cid, 5);
    // Locks Ann in the active party and Bob in the reserve. A locked reserve hero is not even
    // listed, as he cannot be brought in.
    hero_lock_bits[0] = hero_lock_bits[4] = true;
    open_team(game);
    EXPECT_FALSE(game.shows("Bob"));
    // Tries an exchange with the reserve and then a removal. Ann must stay in slot 0 through both.
    game.press({Key::enter, Key::down, Key::enter, Key::escape, Key::enter, Key::up, Key::enter});
    EXPECT_EQ(party_slots[0], ann + 1);
    game.press(Key::escape, 2);

    open_team(game, TeamForm::order);
    game.press({Key::enter, Key::down, Key::left, Key::enter});
    // In the order form a lock alone does not prevent moving within the active party; left from
    // slot 0 wraps to slot 3. The rule set below makes the lock count here too.
    EXPECT_EQ(party_slots[3], ann + 1);
    set_rule(Rule::locked_heroes_cannot_be_reordered, true);
    game.press({Key::left, Key::enter, Key::right, Key::enter});
    EXPECT_EQ(party_slots[3], ann + 1);
}

TEST(TeamScreen, HasNoRemoveLineWhenTheReserveIsFull) {
    Play game(small_game());
    // Fills the reserve except for its last slot, which goes to Cid so that he can be told apart.
    for (int slot = active_party_size; slot < last_party_slot; ++slot)
        join(bob, slot);
    join(cid, last_party_slot);
    hero_lock_bits[4] = true;
    open_team(game);
    // With the line for removing gone, up wraps to the last reserve hero instead, and enter
    // exchanges Ann for Cid.
    game.press({Key::enter, Key::up});
    EXPECT_TRUE(shows(game, "Cid"));
    EXPECT_FALSE(game.shows("-REMOVE-"));
    game.press(Key::enter);
    EXPECT_EQ(party_slots[0], cid + 1);
}

} // namespace
