// How much each shop has left of what it sells.
#pragma once

#include "gamedata/shops.h"

#include <array>

// A counter above these holds the number left + 1, and a negative one never runs out.
constexpr int stock_not_filled = 0;
constexpr int stock_sold_out = 1;

// Saves hold the counters of the shops below this; the shop menu refills the others at every visit.
constexpr int saved_shop_count = 100;

using ShopStock = std::array<int, stuff_per_shop>;

// The counters of any shop. They stay in place until clear_shop_stock().
ShopStock& shop_stock(int shop);

void clear_shop_stock();

// Gives the counters that are not filled yet their starting values.
void init_shop_stock(int shop, const ShopDef& definition, const ShopStuffList& stuff);
