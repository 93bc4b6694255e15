/*
 * Keeps the stock counters of each shop, which are created unfilled when first asked for.
 */
#include "world/shop_stock.h"

#include <map>

namespace {

std::map<int, ShopStock> stock_by_shop;

} // namespace

ShopStock& shop_stock(int shop) {
    return stock_by_shop[shop];
}

void clear_shop_stock() {
    stock_by_shop.clear();
}

void init_shop_stock(int shop, const ShopDef& definition, const ShopStuffList& stuff) {
    ShopStock& counters = shop_stock(shop);
    for (int entry = 0; entry < stuff_count(definition); ++entry) {
        const int stock = stuff[entry].stock;
        // A stock of 3 becomes 4, 0 becomes sold out, and a negative one is kept.
        if (counters[entry] == stock_not_filled)
            counters[entry] = stock < 0 ? stock : stock_sold_out + stock;
    }
}
