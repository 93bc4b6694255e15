/*
 * Builds a game and fills the running state with varied values, so that a field lost or swapped by
 * saving and loading shows up. The two halves share hero_count and thing_count: the state refers
 * to heroes and things by number, and the game is made large enough to hold them. Slots of the old
 * format are built apart from this, as a sparse map of words that is turned into bytes at the end.
 */
#include "support/full_save.h"

#include "foundation/records.h"
#include "game_builder/starter_game.h"
#include "game_builder/text_maps.h"
#include "script/instances.h"
#include "world/inventory.h"
#include "world/party.h"
#include "world/shop_stock.h"

#include <fmt/core.h>

namespace {

constexpr int hero_count = 3;
constexpr int thing_count = 10;

void fill_party_slot(int slot) {
    // Numbers that differ from field to field, as far as their range allows.
    int counter = slot;
    // Starts from the slot number, so neighbouring slots differ too: cur[0] is 1 in slot 0 and 2
    // in slot 1.
    const auto next = [&counter] { return ++counter; };
    const auto next_thing = [&] { return next() % thing_count; };

    party_slots[slot] = 1 + slot % hero_count;
    // Has a byte above 0x7F, to take the name beyond ASCII.
    hero_names[slot] = fmt::format("H\xE9ro {}", slot);
    hero_lock_bits[slot] = slot % 4 == 0;
    HeroState& hero = hero_states[slot];
    for (int stat = 0; stat < stat_count; ++stat) {
        hero.cur[stat] = next();
        hero.max[stat] = 100 + next();
    }
    hero.lev = next();
    hero.lev_gain = -next();
    hero.def_wep = 1 + next_thing();
    for (SpriteChoice* sprite : {&hero.wep, &hero.in_battle, &hero.walkabout})
        *sprite = {.picture = next_thing(), .palette = next() % 2 - 1};
    hero.rename_on_status = slot % 2 == 1;
    // Both figures are too large for 16 bits.
    hero_exp[slot] = {.gathered = 100'000 + next(), .needed = 200'000 + next()};
    battle_menus[slot] = {1 + next_thing(), battle_menu_spell_list(0), battle_menu_spell_list(3),
                          battle_menu_items};
    for (SpellList& list : spell_lists[slot])
        for (int& attack : list)
            attack = 1 + next_thing();
    for (int& points : level_mp[slot])
        points = next();
    for (int& item : equipment[slot])
        item = 1 + next_thing();
}

} // namespace

GameDef game_for_saving() {
    GameDef game = starter_game({"....", ".@.."});
    add_map(game, {"....", "..a."});
    game.maps[0].name = "Meadow";
    game.maps[1].name = "Caves";
    game.maps[1].npc_types[0].vehicle_plus_one = 1;
    game.vehicles = {{.name = "Boat", .speed = 5, .walk_off = true}};

    game.heroes.resize(hero_count, game.heroes[0]);
    game.attacks.resize(thing_count, game.attacks[0]);
    while (size_of(game.items) < thing_count)
        add(game.items, {.name = fmt::format("Item {}", game.items.size())});
    for (std::vector<SpriteDef>& pictures : game.sprites)
        pictures.resize(thing_count, pictures[0]);
    game.shops.assign(2, {.shop = shop_offering("Shop", {ShopOption::buy}), .stuff = {{}, {}, {}}});
    return game;
}

void fill_game_state() {
    for (int slot = 0; slot < party_slot_count; ++slot)
        fill_party_slot(slot);
    for (int slot = 0; slot < inventory_slot_count; ++slot) {
        inventory[slot] = {.used = true, .item = slot % thing_count, .count = 1 + slot % max_stack_count};
        update_inventory_caption(slot);
    }
    // The odd factor keeps the values distinct even where the product wraps, which it would from
    // id 2147 on.
    for (int id = 0; id < global_var_count; ++id)
        global_vars[id] = wrapping_mul(id + 1, 1'000'003);
    shop_stock(0) = {stock_sold_out, unlimited_stock, 7};
    shop_stock(1) = {stock_not_filled, 3, 4};
}

OldSlotWords plain_old_slot() {
    return {{0, 3}, {2763, 1}, {3305, 10}, {3319, 10}};
}

// Replaces words that are already set, and writes neither a length nor an end mark.
void put_old_text(OldSlotWords& words, int first, std::string_view text) {
    for (const char character : text)
        words[first++] = character;
}

// Words that the map does not name stay 0; one outside the two records makes at() throw.
std::string old_slot_bytes(const OldSlotWords& words) {
    std::vector<int> slot(2 * second_record);
    for (const auto& [word, value] : words)
        slot.at(word) = value;
    return encode_words(slot);
}
