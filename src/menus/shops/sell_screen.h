// Selling the party's items to a shop.
#pragma once

#include "gamedata/shops.h"

void run_sell_screen(int shop, const ShopDef& definition);
