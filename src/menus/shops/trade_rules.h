// What a shop offers and pays, and what a purchase or a sale changes.
#pragma once

#include "gamedata/shops.h"
#include "world/shop_stock.h"

#include <vector>

// The entries of a shop that are in use, and the counters of their stock.
struct Shelves {
    std::vector<ShopStuff> stuff;
    ShopStock& stock;
};

// Fills the counters that have no value yet.
Shelves open_shelves(int shop, const ShopDef& definition);

// Buying and hiring. An entry is an index into the shelves.
bool is_on_offer(const Shelves& shelves, int entry, StuffKind kind);
bool room_to_hire();

// The party has the money and the trade-ins, and room for what it would get.
bool can_buy(const ShopStuff& stuff);

// Only for an entry that can be bought. Hiring may open the rename screen.
void buy(Shelves& shelves, int entry);

// 0 for an entry that never runs out.
int stock_left(const Shelves& shelves, int entry);

// The HP that a hero for hire is advertised with. It ignores the level that the shop sets.
int advertised_hp(int hero);

struct SellOffer {
    bool refused = false;
    int price = 0; // A negative one costs money.
    std::vector<TradeItems> goods{};
};

SellOffer sell_offer(const Shelves& shelves, int item);

// Sells one item from an inventory slot. False, with nothing changed, when the goods would not fit.
bool sell(Shelves& shelves, int slot);
