// Buying a shop's items, or hiring its heroes.
#pragma once

#include "gamedata/shops.h"

// Returns at once when the shop has nothing of the kind on offer.
void run_buy_hire_screen(int shop, StuffKind kind, const ShopDef& definition);
