// The heroes, their things, and the shops.
#include "gamedata/global_texts.h"
#include "sample_game/art/art.h"
#include "sample_game/story/story.h"

namespace sample {
namespace {

// Marta says "Five pennies a bed" in people.cpp, so a new price needs a new line there too.
constexpr int price_of_a_bed = 5;

// Stats grow along a curve to level 99. These make for about 6 HP and 1 or 2 points for each early level.
constexpr Stats at_level_99 = stats_of({.hp = 2000,
                                        .mp = 700,
                                        .attack = 480,
                                        .aim = 300,
                                        .defence = 300,
                                        .dodge = 200,
                                        .magic = 450,
                                        .will = 300,
                                        .speed = 150});

// Both numbers are shifted by one because zero marks an unused entry. A spell for level 0 is
// stored as level 1, and one for level 2 as level 3. Heroes start at level 1, so spells for level
// 0 are known from the outset.
constexpr HeroSpell learned_at(int level, int attack) {
    return {.attack_plus_one = attack + 1, .level_plus_one = level + 1};
}

// A hero's number also picks the battle picture, so the order of the battle sprites must follow
// the hero numbers.
void add_heroes(GameDef& game) {
    define(game.heroes, hero::wren,
           {.name = "Wren",
            .battle = {hero::wren},
            .walkabout = {walkabout::wren},
            .portrait = {portrait::wren},
            .default_level = 1,
            .default_weapon = item::pole,
            .level_0_stats = stats_of({.hp = 42,
                                       .mp = 14,
                                       .attack = 8,
                                       .aim = 30,
                                       .defence = 5,
                                       .dodge = 12,
                                       .magic = 14,
                                       .will = 8,
                                       .speed = 26}),
            .level_99_stats = at_level_99,
            .spell_lists = {{{.name = "Wickcraft",
                              .spells = {learned_at(0, attack::spark), learned_at(0, attack::mend),
                                         learned_at(2, attack::flare)}}}},
            .hand_points = hero_hands});
    // Having him in the party is tied to tag::puddock_hired. Gran and Perch choose their words by
    // that tag, and the frog at the inn disappears with it.
    define(game.heroes, hero::puddock,
           {.name = "Puddock",
            .battle = {hero::puddock},
            .walkabout = {walkabout::puddock},
            .portrait = {portrait::puddock},
            .default_level = 1,
            .default_weapon = item::reed,
            .level_0_stats = stats_of({.hp = 56,
                                       .mp = 9,
                                       .attack = 12,
                                       .aim = 30,
                                       .defence = 8,
                                       .dodge = 8,
                                       .magic = 12,
                                       .will = 6,
                                       .speed = 22}),
            .level_99_stats = at_level_99,
            .spell_lists = {{{.name = "Pondcraft",
                              .spells = {learned_at(0, attack::splash), learned_at(0, attack::snatch)}}}},
            .tags = {.have = tag::puddock_hired},
            .hand_points = hero_hands});
}

void add_equipment(GameDef& game) {
    // Takes the item by value, fills in what all equipment shares, and stores the result under its
    // number. Weapons get more: a basic attack, a picture and the points where a hand holds them.
    const auto equipment = [&](int number, EquipKind kind, ItemDef item, const Abilities& bonuses) {
        item.equip_kind = kind;
        item.bonuses = stats_of(bonuses);
        // Anybody may wear anything, so a new hero needs no change here.
        item.wearers.fill(true);
        if (kind == EquipKind::weapon) {
            item.weapon_attack_plus_one = attack::strike + 1;
            // The item number is used as the picture number as well, so weapon items and weapon
            // pictures must be numbered alike.
            item.weapon = {number};
            item.handle_points = weapon_handles;
        }
        define(game.items, number, item);
    };
    using enum EquipKind;
    // Pole and Bulrush are given no value, as the heroes start out with them and the store does
    // not stock them.
    equipment(item::pole, weapon, {.name = "Pole", .info = "For wicks that are out of reach."},
              {.attack = 2});
    equipment(item::reed, weapon, {.name = "Bulrush", .info = "The lance of a pond knight."}, {.attack = 3});
    equipment(item::hook, weapon, {.name = "Hook", .info = "A boathook with a brass beak.", .value = 40},
              {.attack = 8});
    equipment(item::oilskin, armour_1,
              {.name = "Oilskin", .info = "Keeps out rain and small teeth.", .value = 25}, {.defence = 5});
    equipment(item::shell, armour_2,
              {.name = "Shell", .info = "A helmet. Its snail has moved on.", .value = 30},
              {.defence = 3, .will = 4});
}

void add_provisions(GameDef& game) {
    // One attack serves both in battle and from the menu, and each field holds its number plus
    // one. The item is used up either way.
    const auto provision = [&](int number, int attack, ItemDef item) {
        item.battle_attack_plus_one = attack + 1;
        item.field_use = attack + 1;
        item.use = ItemUse::consumed;
        define(game.items, number, item);
    };
    // The amounts in these descriptions are only text. What an item really does is decided by its
    // attack, so change both together.
    provision(item::bun, attack::eat_bun,
              {.name = "Bun", .info = "Sticky with honey. Restores 40 HP.", .value = 6});
    provision(item::tea, attack::drink_tea,
              {.name = "Tea", .info = "Mint, still warm. Restores 15 MP.", .value = 10});
    provision(item::salts, attack::smell_salts,
              {.name = "Salts", .info = "One whiff wakes a fallen friend.", .value = 15});
    // Kept on use, because it is the price of hiring Puddock, and without him Perch will not lend
    // the boat.
    define(game.items, item::button,
           {.name = "Button", .info = "Brass, and very shiny indeed.", .use = ItemUse::kept});
}

void add_shops(GameDef& game) {
    // The store is filled through this reference before the next shop is defined, so it need not
    // survive a change to the list of shops.
    ShopContent& store =
        define(game.shops, shop::store,
               {shop_offering("Odo's Oddments", {ShopOption::buy, ShopOption::sell, ShopOption::equip}), {}});
    // Names and prices are copied from the items, which must therefore be defined already. Gran's
    // 90 pennies buy a Hook and an Oilskin for 65, with 25 left for provisions.
    for (const int number : {item::hook, item::oilskin, item::bun, item::tea, item::salts}) {
        const ItemDef& ware = game.items[number];
        // The store buys back at half price, rounded down: 20 for a Hook of 40, but 12 for an
        // Oilskin of 25 and 7 for Salts of 15.
        store.stuff.push_back(
            {.name = ware.name, .id = number, .price = ware.value, .sell_price = ware.value / 2});
    }

    // The price is set on the shop that define has just stored, not on a copy.
    define(game.shops, shop::inn, {shop_offering("The Dozy Duck", {ShopOption::inn}), {}}).shop.inn_price =
        price_of_a_bed;

    // He takes no money, so nobody can spend what the journey needs.
    define(game.shops, shop::puddock,
           {shop_offering("Knight for Hire", {ShopOption::hire}),
            {{.name = "Sir Puddock",
              .kind = StuffKind::hero,
              .id = hero::puddock,
              .stock = 1,
              .trade_ins = {{{.item = item::button}}}}}});
}

void name_things(GameDef& game) {
    // The place of the text for money is looked up in the table, not written here as a number.
    game.texts[global_text_table()[static_cast<int>(Text::money)].index] = "Pennies";
    // Names go into consecutive places, so their order must follow the armour kinds: "Coat" for
    // armour_1, where the Oilskin goes, and "Hat" for armour_2, where the Shell goes.
    int slot = first_armor_text;
    for (const char* name : {"Coat", "Hat", "Boots", "Charm"})
        game.texts[slot++] = name;
}

} // namespace

// The shops come after equipment and provisions because add_shops copies names and prices out of
// game.items.
void add_party(GameDef& game) {
    add_heroes(game);
    add_equipment(game);
    add_provisions(game);
    add_shops(game);
    name_things(game);
}

} // namespace sample
