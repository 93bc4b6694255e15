/*
 * Adds the goods to the real inventory, compares counts to see whether any were lost, then
 * restores the saved copy.
 */
#include "menus/inventory_room.h"

#include "world/inventory.h"

#include <algorithm>
#include <cstdint>

namespace {

bool add_whole(const TradeItems& goods) {
    const std::int64_t before = count_inventory_item(goods.item + 1);
    add_inventory_items(goods.item + 1, goods.count);
    return count_inventory_item(goods.item + 1) >= before + goods.count;
}

} // namespace

bool goods_would_fit(const std::vector<TradeItems>& goods, const std::function<void()>& make_room) {
    const Inventory before = inventory;
    make_room();
    // Goods stay in while the next are tried, so they compete for the same room.
    const bool fit = std::ranges::all_of(goods, add_whole);
    inventory = before;
    return fit;
}
