/*
 * Works out which shop entries are on offer, what they cost and what an item sells for, and
 * carries the trades out on gold, inventory, party, tags and stock. Shelves holds copies of the
 * entries but a reference to the stock counters, and one index serves both. buy makes no checks of
 * its own, so is_on_offer and can_buy have to come first. sell tests for room itself but leaves
 * the refused flag of sell_offer to its caller.
 */
#include "menus/shops/trade_rules.h"

#include "foundation/numbers.h"
#include "gamedata/items.h"
#include "menus/inventory_room.h"
#include "world/game_lifecycle.h"
#include "world/inventory.h"
#include "world/party.h"
#include "world/tags.h"

#include <algorithm>

namespace {

// Trade items count from 0, while the inventory calls take the number plus one. An unused trade
// counts as met.
bool party_has(const TradeItems& trade) {
    return !trade.used() || count_inventory_item(trade.item + 1) >= trade.count;
}

void hand_over_trade_ins(const ShopStuff& stuff) {
    for (const TradeItems& trade : stuff.trade_ins) {
        if (trade.used())
            delete_inventory_items(trade.item + 1, trade.count);
    }
}

bool lists_item(const ShopStuff& stuff, int item) {
    return stuff.kind == StuffKind::item && stuff.id == item;
}

void restock(int& counter, SellKind kind) {
    // Unlimited counters lie below stock_sold_out, so the range test leaves them alone; its upper
    // end keeps the increment from overflowing.
    if (kind == SellKind::unlimited_stock)
        counter = unlimited_stock;
    else if (kind == SellKind::one_more_in_stock && in_range_int(counter, stock_sold_out, int32_max - 1))
        ++counter;
}

} // namespace

Shelves open_shelves(int shop, const ShopDef& definition) {
    const ShopStuffList stuff = load_shop_stuff(shop);
    // The counters must be filled before shop_stock hands them out.
    init_shop_stock(shop, definition, stuff);
    return {.stuff = {stuff.begin(), stuff.begin() + stuff_count(definition)}, .stock = shop_stock(shop)};
}

bool is_on_offer(const Shelves& shelves, int entry, StuffKind kind) {
    const ShopStuff& stuff = shelves.stuff[entry];
    return stuff.kind == kind && shelves.stock[entry] != stock_sold_out &&
           check_tag_condition(stuff.buy_condition, true);
}

bool room_to_hire() {
    return count_active_heroes() < active_party_size;
}

bool can_buy(const ShopStuff& stuff) {
    if (stuff.price > gold || !std::ranges::all_of(stuff.trade_ins, party_has))
        return false;
    if (stuff.kind == StuffKind::hero)
        return room_to_hire();
    // Room is judged with the trade-ins gone, so a slot that they free can take the purchase.
    return goods_would_fit({{.item = stuff.id}}, [&] { hand_over_trade_ins(stuff); });
}

void buy(Shelves& shelves, int entry) {
    const ShopStuff& stuff = shelves.stuff[entry];
    // An unlimited counter is not above stock_sold_out and therefore stays as it is.
    if (shelves.stock[entry] > stock_sold_out)
        --shelves.stock[entry];
    apply_tag_change(stuff.buy_tag);
    add_gold(-stuff.price);
    hand_over_trade_ins(stuff);
    if (stuff.kind == StuffKind::hero)
        add_hero_to_slot(stuff.id + 1, first_free_active_slot(), stuff.hire_level);
    else
        add_inventory_items(stuff.id + 1, 1);
    set_hero_tags();
    set_item_tags();
}

// Unlimited counters are clamped to sold out, so both give 0; is_on_offer tells them apart.
int stock_left(const Shelves& shelves, int entry) {
    return max_int(shelves.stock[entry], stock_sold_out) - stock_sold_out;
}

int advertised_hp(int hero) {
    const HeroDef definition = loadherodata(hero);
    // A negative default level stands for the party's average.
    const int level = definition.default_level < 0 ? average_party_level() : definition.default_level;
    const int own =
        stat_at_level(level, definition.level_0_stats[Stat::hp], definition.level_99_stats[Stat::hp]);
    return wrapping_add(own, load_item(definition.default_weapon).bonuses[Stat::hp]);
}

SellOffer sell_offer(const Shelves& shelves, int item) {
    const ItemDef definition = load_item(item);
    // Without an entry for the item, the offer is half its value rounded down: 7 gives 3.
    SellOffer offer{.refused = definition.use == ItemUse::kept, .price = floor_div(definition.value, 2)};
    for (const ShopStuff& stuff : shelves.stuff) {
        // The condition counts even on a hero entry that happens to have the item's number.
        if (stuff.id == item && !check_tag_condition(stuff.sell_condition, true))
            offer.refused = true;
        if (!lists_item(stuff, item))
            continue;
        // With several entries for one item the last price wins, while goods add up and a single
        // refusal stands.
        offer.price = stuff.sell_price;
        if (stuff.sell_kind == SellKind::refused)
            offer.refused = true;
        if (stuff.sell_trade.used())
            offer.goods.push_back(stuff.sell_trade);
    }
    return offer;
}

bool sell(Shelves& shelves, int slot) {
    // The item and its offer are read first, because consuming the slot may empty it.
    const int item = inventory[slot].item;
    const SellOffer offer = sell_offer(shelves, item);
    if (!goods_would_fit(offer.goods, [slot] { consume_inventory_slot(slot); }))
        return false;

    consume_inventory_slot(slot);
    add_gold(offer.price);
    for (const TradeItems& goods : offer.goods)
        add_inventory_items(goods.item + 1, goods.count);
    // Each entry that lists the item gets its tag change and restocking, not just the first.
    for (int entry = 0; entry < size_of(shelves.stuff); ++entry) {
        const ShopStuff& stuff = shelves.stuff[entry];
        if (lists_item(stuff, item)) {
            apply_tag_change(stuff.sell_tag);
            restock(shelves.stock[entry], stuff.sell_kind);
        }
    }
    set_item_tags();
    return true;
}
