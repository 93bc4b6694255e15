// A small game with heroes, items and spells, for the tests of shops and of the party's screens.
#pragma once

#include "graphics/ui_colors.h"
#include "support/play.h"
#include "world/inventory.h"
#include "world/party.h"
#include "world/walker_drawing.h"

#include <gmock/gmock.h>

#include <utility>

namespace screen_test {

// The values index the game's hero list, so their order must match small_game: ann is the hero
// that starter_game already has, and bob and cid are the copies added after her.
enum Hero { ann, bob, cid };
// Keep this in step with the add calls in small_game. The stick comes with starter_game as item 0,
// the Potion is added first and so is item 1, and so on to the feather, 9.
enum Item { stick, potion, sword, cap, key, letter, scroll, pebble, tent, feather };
enum Attack { hit, heal, heal_all, revive };

constexpr int letter_box = 1;

// Cures exactly 10 HP.
inline AttackDef healing(const char* name, TargetSetting setting, TargetClass targets) {
    // The base of 100 less 90 percent gives the 10, and the lack of defence and randomness keeps
    // it exact.
    return {.name = name,
            .description = "Mends wounds",
            .target_class = targets,
            .target_setting = setting,
            .damage_class = DamageClass::no_defence,
            .base_stat = BaseStat::hundred,
            .extra_percent = -90,
            .mp_cost = 8,
            .flags = {.cure = true, .no_randomness = true, .usable_outside_battle = true}};
}

// Only Ann is in the party. Only she can wear the sword, and only Bob can learn from the scroll.
inline GameDef small_game() {
    GameDef game = starter_game({"#####", "#@..#", "#...#", "#####"});
    // Ann is copied before she gets her spells below, or Bob and Cid would have the White list
    // too.
    for (const char* name : {"Bob", "Cid"})
        game.heroes[add(game.heroes, game.heroes[ann])].name = name;
    game.heroes[ann].spell_lists[0] = {.name = "White", .spells = {{{heal + 1, 1}, {hit + 1, 1}}}};
    game.heroes[bob].spell_lists[0] = {.name = "Lore", .spells = {{{revive + 1, 0}}}};

    add(game.attacks, healing("Heal", TargetSetting::one, TargetClass::own_side));
    add(game.attacks, healing("Heal All", TargetSetting::one_or_all, TargetClass::own_side));
    add(game.attacks, healing("Revive", TargetSetting::one, TargetClass::fallen_heroes));

    constexpr ItemUse consumed = ItemUse::consumed;
    add(game.items, {.name = "Potion", .info = "Heals a little", .field_use = heal + 1, .use = consumed});
    add(game.items,
        {.name = "Sword", .info = "Sharp, long and rather heavy", .equip_kind = EquipKind::weapon});
    add(game.items, {.name = "Cap", .equip_kind = EquipKind::armour_1});
    add(game.items, {.name = "Key", .use = ItemUse::kept});
    // A positive field_use is an attack plus one, while a negative one is a text box: -1 opens the
    // box added at the end of this function.
    add(game.items, {.name = "Letter", .field_use = -letter_box, .use = consumed});
    add(game.items, {.name = "Scroll", .taught_spell_plus_one = revive + 1, .use = consumed});
    add(game.items, {.name = "Pebble", .value = 7});
    add(game.items, {.name = "Tent", .field_use = heal_all + 1});
    add(game.items, {.name = "Feather", .field_use = revive + 1});
    game.items[sword].wearers[ann] = true;
    game.items[sword].bonuses[Stat::attack] = 5;
    game.items[sword].bonuses[Stat::speed] = -2;
    game.items[cap].wearers.fill(true);
    add(game.text_boxes, text_box_saying("Dear Ann"));
    return game;
}

inline void join(Hero hero, int slot) {
    add_hero_to_slot(hero + 1, slot);
    reload_party_walkabouts();
}

inline void put(int slot, Item item, int count = 1) {
    // Writes straight over whatever the slot held, so the caption has to be refreshed by hand.
    // Items count from zero here, but from one in the call that owned makes.
    inventory[slot] = {.used = true, .item = item, .count = count};
    update_inventory_caption(slot);
}

// Leaves three slots, which hold these stacks.
inline void fill_small_inventory(const std::array<std::pair<Item, int>, 3>& stacks) {
    // The word holds the index of the last slot, so 2 leaves slots 0 to 2.
    gen[gen_word::inventory_size] = 2;
    for (int slot = 0; slot < size_of(stacks); ++slot)
        put(slot, stacks[slot].first, stacks[slot].second);
}

inline int owned(Item item) {
    return count_inventory_item(item + 1);
}

inline int& hp(int slot) {
    return hero_states[slot].cur[Stat::hp];
}

inline testing::AssertionResult shows(const Play& game, std::string_view text) {
    if (game.shows(text))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the screen reads:\n" << game.text();
}

inline bool is_greyed(const Play& game, std::string_view text) {
    // Text that is not on the screen counts as not greyed, so a false result does not prove that
    // it is shown in another colour.
    const std::optional<ScreenText> found = game.find(text);
    return found && found->color == ui_colors[ui_color::disabled_item];
}

} // namespace screen_test
