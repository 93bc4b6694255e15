// Shops, buying, hiring, selling and inns, worked by keys.
#include "foundation/game_paths.h"
#include "menus/saves/save_slots.h"
#include "menus/screen_loop.h"
#include "menus/shops/shop_menu.h"
#include "menus/shops/trade_texts.h"
#include "screen_test_game.h"
#include "support/scratch.h"
#include "support/scripts.h"
#include "world/game_lifecycle.h"
#include "world/main_loop.h"
#include "world/shop_stock.h"
#include "world/tags.h"

#include <fmt/core.h>

#include <algorithm>
#include <sstream>

using namespace screen_test;
using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;

namespace {

// The shop becomes shop 0, which enter_shop opens by default. The number of options decides which
// keys a test needs: a shop with one option opens straight on that screen, and Escape there ends
// the visit, while one with two or more shows its list first.
GameDef game_with_shop(std::initializer_list<ShopOption> options, std::vector<ShopStuff> stuff = {}) {
    GameDef game = small_game();
    add(game.shops, {.shop = shop_offering("Corner", options), .stuff = std::move(stuff)});
    return game;
}

void enter_shop(Play& game, int shop = 0) {
    // The menu goes on running across the presses and ticks that follow, and game.busy() turns
    // false once it has closed. The lambda holds its own copy of the number, as it may outlive
    // this call.
    game.start([shop] { run_shop_menu(shop); });
}

TEST(ShopMenu, ListsItsOptionsAndReturnsToThemFromAScreen) {
    Play game(game_with_shop({ShopOption::save, ShopOption::buy}, {{.name = "Elixir", .id = potion}}));
    enter_shop(game);
    EXPECT_THAT(game.text(), HasSubstr("Corner\nBuy\nSave\nExit\n"));
    game.press(Key::enter);
    EXPECT_TRUE(shows(game, "Elixir"));
    game.press(Key::escape);
    EXPECT_TRUE(shows(game, "Corner"));
    EXPECT_FALSE(game.shows("Elixir"));
    // Down reaches Save, and in the save screen Down and Enter choose the first slot. The cursor
    // is still on Save afterwards, so one more Down reaches Exit.
    game.press({Key::down, Key::enter, Key::down, Key::enter});
    EXPECT_TRUE(save_slot_used(0));
    game.press({Key::down, Key::enter});
    EXPECT_FALSE(game.busy());
}

TEST(ShopMenu, LeadsToTheEquipMapAndTeamScreens) {
    Play game(game_with_shop({ShopOption::equip, ShopOption::map, ShopOption::team}));
    join(bob, 1);
    enter_shop(game);
    game.press({Key::enter});
    EXPECT_TRUE(shows(game, "Equip Who?"));
    game.press({Key::right, Key::enter});
    EXPECT_TRUE(shows(game, "Bob") && shows(game, "Weapon"));
    game.press({Key::escape, Key::down, Key::enter});
    EXPECT_FALSE(game.shows("Corner"));
    game.press({Key::x, Key::down, Key::enter});
    EXPECT_TRUE(shows(game, "-REMOVE-"));
}

TEST(ShopMenu, ClosesAtOnceWithNothingToOffer) {
    GameDef definition = game_with_shop({});
    // Shop 0 has no options at all. This one offers buying, but has nothing to sell: one entry is
    // out of stock, one waits for tag 5, which is not set, and one is a hero, who can be hired but
    // not bought.
    add(definition.shops, {.shop = shop_offering("Bare", {ShopOption::buy}),
                           .stuff = {{.name = "Gone", .id = potion, .stock = 0},
                                     {.name = "Hidden", .id = potion, .buy_condition = 5},
                                     {.name = "Bob", .kind = StuffKind::hero, .id = bob}}});
    Play game(definition);
    for (const int shop : {0, 1, 500}) {
        enter_shop(game, shop);
        EXPECT_FALSE(game.busy()) << shop;
    }
}

TEST(Buying, NeedsTheWholePriceAndUsesUpTheStock) {
    Play game(game_with_shop({ShopOption::buy},
                             {{.name = "Blade", .id = sword, .stock = 2, .buy_tag = 7, .price = 100}}));
    // One short of two Blades at 100: the first purchase leaves 99, so the second is refused for
    // its price while a piece is still in stock.
    gold = 199;
    enter_shop(game);
    for (const char* text : {"100 Money", "2 in stock", "Equip: Weapon", "Sharp, long and", "rather heavy"})
        EXPECT_TRUE(shows(game, text));
    game.press(Key::enter);
    EXPECT_TRUE(shows(game, "Purchased Blade"));
    EXPECT_TRUE(tag_is_set(7));
    EXPECT_TRUE(is_greyed(game, "Blade"));

    game.press(Key::enter);
    EXPECT_TRUE(shows(game, "Cannot Afford"));
    EXPECT_EQ(gold, 99);
    EXPECT_EQ(owned(sword), 1);
    game.tick(10);
    EXPECT_FALSE(game.shows("Cannot Afford"));
    game.press(Key::escape);

    // Exactly the price is enough. The stock is remembered from the last visit, 2 - 1 = 1, and
    // once that piece is sold the shop has nothing to list and closes without Escape.
    gold = 100;
    enter_shop(game);
    EXPECT_TRUE(shows(game, "1 in stock"));
    game.press(Key::enter);
    EXPECT_EQ(gold, 0);
    EXPECT_EQ(owned(sword), 2);
    EXPECT_FALSE(game.busy());
    EXPECT_THAT(logged(), testing::Not(HasSubstr("null frame"))) << "the empty party slots show only boxes";
}

TEST(Buying, TakesTradeInsFromSeveralStacks) {
    Play game(game_with_shop({ShopOption::buy},
                             {{.name = "Hat", .id = cap, .trade_ins = {{{key, 1}, {pebble, 3}}}}}));
    put(0, key, 2);
    put(1, pebble, 1);
    put(4, pebble, 4);
    enter_shop(game);
    EXPECT_TRUE(shows(game, "Trade for Key and 3 Pebble"));
    // The first Enter takes one Key, the single Pebble of slot 1 and two of the four in slot 4.
    // That leaves 2 Pebbles, fewer than the 3 asked, so the second Enter buys nothing.
    game.press(Key::enter, 2);
    EXPECT_EQ(owned(cap), 1);
    EXPECT_EQ(owned(key), 1);
    EXPECT_EQ(owned(pebble), 2);
}

TEST(Buying, IsRefusedUnlessTheItemFitsOnceTheTradeInsHaveGone) {
    Play game(game_with_shop({ShopOption::buy},
                             {{.name = "Blade", .id = sword, .stock = 5, .price = 10},
                              {.name = "Hat", .id = cap, .price = 10, .trade_ins = {{{pebble, 1}}}}}));
    gold = 50;
    // All three slots are taken. The Blade has nowhere to go, although 50 covers its price of 10,
    // while the Hat takes the only Pebble in payment and so frees slot 1 for itself.
    fill_small_inventory({{{key, 1}, {pebble, 1}, {potion, 1}}});
    enter_shop(game);
    EXPECT_TRUE(shows(game, "10 Money and a Pebble"));
    // The cursor starts on the Hat, which can be bought, so Up is needed to reach the Blade. The
    // refusal has the same words when room is what is missing.
    game.press({Key::up, Key::enter});
    EXPECT_TRUE(shows(game, "Cannot Afford Blade"));
    EXPECT_EQ(gold, 50);
    // A stock counter is kept as an offset from stock_sold_out, so this reads as 5 pieces left,
    // untouched by the refusal.
    EXPECT_EQ(shop_stock(0)[0], stock_sold_out + 5);
    EXPECT_EQ(owned(pebble), 1);

    // No arrow key is needed: after the refusal the cursor is back on the row that can be bought.
    game.press(Key::enter);
    EXPECT_EQ(gold, 40);
    EXPECT_EQ(inventory[1].item, cap);
}

TEST(Buying, ScrollsThroughAFullShopWhoseStockLastsOneVisit) {
    GameDef definition = small_game();
    // Takes up the numbers below saved_shop_count, so that the shop added next is the first one
    // without counters in the saves.
    definition.shops.resize(saved_shop_count);
    ShopContent big{.shop = shop_offering("Big", {ShopOption::buy})};
    for (int entry = 0; entry < stuff_per_shop; ++entry)
        big.stuff.push_back({.name = "Ware " + std::to_string(entry), .id = potion, .stock = 1});
    const int shop = add(definition.shops, big);
    Play game(write_game(definition, "game.rpgdir"));
    // This count goes far beyond the entries that exist, and End must still land on Ware 49, the
    // last of the fifty.
    big.shop.last_stuff = 3000;
    ASSERT_TRUE(save_shop(big.shop, shop));

    enter_shop(game, shop);
    game.press({Key::end, Key::enter});
    EXPECT_TRUE(shows(game, "Purchased Ware 49"));
    game.press(Key::enter);
    EXPECT_TRUE(shows(game, "Purchased Ware 48"));

    // With no counters in the saves, the next visit starts from the default stock again.
    game.press(Key::escape);
    ASSERT_FALSE(game.busy());
    enter_shop(game, shop);
    game.press({Key::end, Key::enter});
    EXPECT_TRUE(shows(game, "Purchased Ware 49"));
}

// Each piece of text on the screen, whole.
std::vector<std::string> screen_lines(const Play& game) {
    std::vector<std::string> lines;
    std::istringstream text(game.text());
    // Whole lines tell "Cannot Afford" from "Cannot Afford Blade", which a search for part of the
    // text would not.
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// With no row to choose, the cursor rests on a blank row: none is highlighted, the panel has no caption and
// tells of the shop's first entry, in the words of the screen, and a refusal names nothing. The list keys
// leave it there.
TEST(Buying, OrHiringWithNoRowToChooseRestsOnABlankRow) {
    GameDef definition = game_with_shop({ShopOption::buy}, {{.name = "Blade", .id = sword, .price = 100},
                                                            {.name = "Hat", .id = cap, .price = 50}});
    // This shop hires but does not sell, so its Potion is not in the list, yet as the first entry
    // it supplies words for the panel.
    add(definition.shops, {.shop = shop_offering("Inn", {ShopOption::hire}),
                           .stuff = {{.name = "Potion", .id = potion, .trade_ins = {{{pebble, 1}}}},
                                     {.name = "Guard", .kind = StuffKind::hero, .id = bob}}});
    Play game(definition);
    for (const int slot : {1, 2, 3})
        join(cid, slot);
    struct Case {
        int shop, money;
        std::vector<Key> keys{}; // before nothing is left to choose
        std::vector<const char*> rows, first_entry;
        const char* refusal;
    };
    // In the first case 40 is below both prices. In the second, 50 buys one Hat and leaves 0, so
    // both rows become too dear during the visit. In the third the party is full and there is no
    // Pebble to pay with.
    for (const Case& c :
         {Case{0, 40, {}, {"Blade", "Hat"}, {"Sharp, long and", "100 Money"}, "Cannot Afford"},
          {0, 50, {Key::enter}, {"Blade", "Hat"}, {"Sharp, long and", "100 Money"}, "Cannot Afford"},
          {1, 0, {}, {"Guard"}, {"Heals a little", "Joins for Pebble"}, "Cannot Hire"}}) {
        SCOPED_TRACE(fmt::format("shop {} with {} money", c.shop, c.money));
        gold = c.money;
        enter_shop(game, c.shop);
        for (const Key key : c.keys)
            game.press(key);
        game.tick(10); // until the message of a purchase, which covers the price, has gone
        const int money = gold;
        const std::string first_row = c.rows.front();
        for (int frame = 0; frame < 2; ++frame) {
            for (const char* row : c.rows)
                EXPECT_TRUE(is_greyed(game, row)) << row << " in frame " << frame;
            EXPECT_THAT(screen_lines(game), IsSupersetOf(c.first_entry));
            // A chosen entry has its name in the panel as well as in the list, so a count of one
            // shows that none is chosen.
            EXPECT_EQ(std::ranges::count(screen_lines(game), first_row), 1) << "only in the list";
            game.tick();
        }
        game.press(Key::enter);
        EXPECT_THAT(screen_lines(game), Contains(c.refusal));
        EXPECT_EQ(gold, money);

        for (const Key key : {Key::down, Key::up, Key::page_down, Key::page_up, Key::home, Key::end}) {
            game.press({key, Key::enter});
            EXPECT_EQ(std::ranges::count(screen_lines(game), first_row), 1) << "still on the blank row";
            EXPECT_THAT(screen_lines(game), Contains(c.refusal));
        }
        game.press(Key::escape);
        ASSERT_FALSE(game.busy());
    }
}

// The scout, hidden by its tag, stands at the head of the stuff, so that the panel tells of it once the party
// is full and the cursor rests on the blank row.
TEST(Hiring, FillsTheFirstFreeSlotAtTheShopsLevelUntilThePartyIsFull) {
    Play game(game_with_shop({ShopOption::hire},
                             {{.name = "Scout", .kind = StuffKind::hero, .id = cid, .buy_condition = 9},
                              {.name = "Potion", .id = potion},
                              {.name = "Guard",
                               .kind = StuffKind::hero,
                               .id = bob,
                               .trade_ins = {{{pebble, 1}}},
                               .hire_level = 5}}));
    join(cid, 1);
    join(cid, 3);
    put(0, pebble, 2);
    enter_shop(game);
    EXPECT_TRUE(shows(game, "100 HP") && shows(game, "Joins for Pebble"));
    game.press(Key::enter);
    game.tick();
    EXPECT_TRUE(shows(game, "Guard Joined!"));
    EXPECT_EQ(party_slots[2], bob + 1);
    EXPECT_EQ(hero_states[2].lev, 5);
    EXPECT_TRUE(shows(game, "No Room in Party"));
    EXPECT_FALSE(game.shows("Scout"));
    // One of the two Pebbles is left, so it is the full party that stops this second hiring, and
    // the Pebble must stay.
    game.press(Key::enter);
    EXPECT_TRUE(shows(game, "Cannot Hire"));
    EXPECT_EQ(owned(pebble), 1);
    game.press(Key::escape);
    EXPECT_TRUE(party_walkabouts[3].sprite);
}

// A picture that fails to load leaves its box empty, and a hero with no picture has no box.
TEST(Hiring, BoxesAHeroWhosePictureDoesNotLoadButNotOneWithoutAPicture) {
    GameDef definition =
        game_with_shop({ShopOption::hire}, {{.name = "Ghost", .kind = StuffKind::hero, .id = cid},
                                            {.name = "Shade", .kind = StuffKind::hero, .id = bob}});
    // Pictures that cannot be, and palettes that are not there.
    definition.heroes[cid].battle = {.picture = -2, .palette = 2};
    definition.heroes[bob].battle = {.picture = no_picture, .palette = 3};
    Play game(definition);
    enter_shop(game);
    struct Case {
        const char* name;
        int picture, palette;
        int box_style; // of the preview box, or of the panel behind it when there is none
    };
    for (const Case& c :
         {Case{"Ghost", -2, 2, screen_box::inset}, {"Shade", no_picture, 3, screen_box::main}}) {
        SCOPED_TRACE(c.name);
        game.tick(2);
        EXPECT_EQ(std::ranges::count(screen_lines(game), c.name), 2) << "in the list and the panel";
        // The point lies where the preview box would be: inset background for the Ghost, whose box
        // is drawn empty, and the main panel's for the Shade. Box styles count from one and
        // backgrounds from zero, hence the - 1.
        EXPECT_EQ(game.picture().at(240, 130), ui_colors[ui_color::box_background(c.box_style - 1)]);
        const std::string log = take_log();
        EXPECT_THAT(log,
                    HasSubstr(fmt::format("Couldn't load hero sprite: {}#{}", game_lump(".pt0"), c.picture)));
        EXPECT_THAT(log, HasSubstr(fmt::format("Failed to load palette for hireable hero (#{})", c.palette)));
        EXPECT_THAT(log, testing::Not(HasSubstr("null frame")));
        game.press(Key::down);
    }
}

TEST(TradeTexts, BreakWhereTheyFit) {
    EXPECT_EQ(split_description("Seventeen letters"), (TwoLines{"Seventeen letters", ""}));
    EXPECT_EQ(split_description("A fine double-edged blade"), (TwoLines{"A fine double-", "edged blade"}));
    // A description line holds at most 18 letters and breaks at a space or after a hyphen. A
    // longer word is cut there and its rest, here "letters", is dropped, so the second line stays
    // empty.
    EXPECT_EQ(split_description("Unbrokenwordofmanyletters"), (TwoLines{"Unbrokenwordofmany", ""}));
    EXPECT_EQ(split_price_text("400 Money and a Pebble and 12 Feathers"),
              (TwoLines{"400 Money and a Pebble and 12 Feathers", ""}));
    EXPECT_EQ(split_price_text("4000 Money and a Pebble and 12 Feathers"),
              (TwoLines{"4000 Money and a Pebble and 12", "Feathers"}));
    // With no space to break at, 18 letters go to the first line and 21 to the second, so one of
    // the 40 is lost at the break.
    EXPECT_EQ(split_price_text(std::string(40, 'x')), (TwoLines{std::string(18, 'x'), std::string(21, 'x')}));
}

TEST(Selling, SaysWhatEachItemFetchesAndPaysThat) {
    // Of the two entries for the sword, the second sets the price. The tent has a price, but its
    // kind refuses it, and the scroll waits for tag 4, which is not set.
    GameDef definition =
        game_with_shop({ShopOption::sell}, {{.id = sword, .sell_price = 1},
                                            {.id = sword, .sell_price = 40, .sell_trade = {potion, 2}},
                                            {.id = cap, .sell_trade = {potion, 1}},
                                            {.id = tent, .sell_price = 9, .sell_kind = SellKind::refused},
                                            {.id = scroll, .sell_condition = 4, .sell_price = 9}});
    definition.items[feather].value = -7;
    Play game(definition);
    struct Case {
        Item item;
        const char* offer;
        int money;
        int potions;
        bool sold = true;
    };
    // The Pebble and the Feather have no entry and fetch half their value, rounded down: 7 gives 3
    // and -7 gives -4. Selling the Feather thus takes gold from 100 to 96.
    for (const Case& sale : {Case{pebble, "Worth 3 Money", 3, 0},
                             {sword, "Worth 40 Money and 2 Potion", 40, 2},
                             {cap, "Trade for Potion", 0, 1},
                             {feather, "Worth Nothing", -4, 0},
                             {key, "CANNOT SELL", 0, 0, false},
                             {tent, "CANNOT SELL", 0, 0, false},
                             {scroll, "CANNOT SELL", 0, 0, false}}) {
        SCOPED_TRACE(sale.item);
        CleanInventory(inventory);
        put(2, sale.item);
        gold = 100;
        enter_shop(game);
        // The cursor starts at slot 0 and the slots stand in rows of three, so Left wraps round to
        // slot 2, where the item is.
        game.press(Key::left);
        EXPECT_TRUE(shows(game, sale.offer));
        game.press({Key::enter, Key::escape});
        EXPECT_EQ(gold, 100 + sale.money);
        EXPECT_EQ(owned(potion), sale.potions);
        EXPECT_EQ(owned(sale.item), sale.sold ? 0 : 1);
    }
}

TEST(Selling, RestocksTheShopAndKeepsARefusalForTheVisit) {
    Play game(
        game_with_shop({ShopOption::sell},
                       {{.id = sword,
                         .stock = 0,
                         .sell_condition = -12,
                         .sell_tag = 12,
                         .sell_price = 50,
                         .sell_kind = SellKind::one_more_in_stock},
                        {.id = cap, .stock = 3, .sell_tag = -12, .sell_kind = SellKind::unlimited_stock}}));
    put(0, sword, 3);
    put(3, cap);
    gold = max_gold - 10;
    enter_shop(game);
    game.press(Key::enter);
    EXPECT_TRUE(shows(game, "Sold Sword"));
    // Selling the sword set tag 12, which its own condition of -12 forbids, so it is refused from
    // then on. Selling the cap clears the tag again, yet the last Enter still sells nothing: 2 of
    // the 3 swords remain.
    game.press({Key::down, Key::enter, Key::up, Key::enter});
    EXPECT_FALSE(tag_is_set(12));
    EXPECT_EQ(owned(sword), 2);
    EXPECT_EQ(gold, max_gold);
    EXPECT_EQ(shop_stock(0)[0], stock_sold_out + 1);
    EXPECT_EQ(shop_stock(0)[1], unlimited_stock);
}

TEST(Selling, IsRefusedUnlessTheGoodsFitOnceTheItemHasGone) {
    Play game(game_with_shop({ShopOption::sell}, {{.id = pebble, .sell_price = 5, .sell_trade = {cap, 2}}}));
    fill_small_inventory({{{pebble, 2}, {pebble, 1}, {key, 1}}});
    enter_shop(game);
    // Selling one of the two Pebbles in slot 0 leaves that slot taken, so the Caps have no room.
    // The single Pebble in slot 1 leaves its slot empty, and both Caps go there.
    game.press(Key::enter);
    EXPECT_EQ(owned(pebble), 3);
    EXPECT_EQ(gold, 0);
    game.press({Key::right, Key::enter});
    EXPECT_EQ(owned(pebble), 2);
    EXPECT_EQ(owned(cap), 2);
    EXPECT_EQ(gold, 5);
}

TEST(Inns, HealOnlyThoseWhoPayAndThenFadeBackIn) {
    GameDef definition = game_with_shop({ShopOption::inn, ShopOption::map});
    definition.shops[0].shop.inn_price = 30;
    Play game(definition);
    hp(0) = 5;
    gold = 29;
    enter_shop(game);
    // The first Enter opens the inn and the second tries to pay. With 29 of the 30 Money this
    // changes nothing, and the inn stays open.
    game.press({Key::enter, Key::enter});
    for (const char* text : {"THE INN COSTS 30 Money", "You have 29 Money", "5/100"})
        EXPECT_TRUE(shows(game, text));
    gold = 30;
    game.press({Key::right, Key::enter});
    EXPECT_TRUE(shows(game, "Corner"));
    EXPECT_EQ(hp(0), 5);

    bool went_blue = false;
    // The night's blue has gone again by the time the keys are handled, so a hook looks at the
    // palettes as they are set. It refers to a local variable and must be removed before the test
    // ends.
    fake_backend.on_palette_set = [&] { went_blue |= fake_backend.palette[9] == rgb(0, 0, 80); };
    game.press({Key::enter, Key::enter});
    fake_backend.on_palette_set = nullptr;
    EXPECT_EQ(gold, 0);
    EXPECT_EQ(hp(0), 100);
    EXPECT_TRUE(went_blue);
    EXPECT_EQ(fade_in_pending, 0);
    EXPECT_EQ(fake_backend.palette[9], master_palette[9]);
    EXPECT_TRUE(shows(game, "Corner"));
}

TEST(Inns, CloseTheShopForTheirScript) {
    Play game(write_game(game_with_shop({ShopOption::inn, ShopOption::map}), "game.rpgdir"));
    ShopDef shop = load_shop(0);
    shop.inn_script = install_script({.body = {cmd("getmoney", 77)}});
    ASSERT_TRUE(save_shop(shop, 0));
    hp(0) = 5;
    enter_shop(game);
    // Map is on offer too, so without a script the list would come back, as in the test above.
    // With one the shop closes, and the script runs in the ticks that follow.
    game.press({Key::enter, Key::enter});
    EXPECT_FALSE(game.busy());
    EXPECT_EQ(hp(0), 100);
    game.tick(2);
    EXPECT_EQ(gold, 77);
}

} // namespace
