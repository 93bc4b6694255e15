// Asking beforehand whether an exchange of items would lose any for want of room.
#pragma once

#include "gamedata/shops.h"

#include <functional>
#include <vector>

// Whether all the goods would fit once `make_room` has taken things out. It is tried on the inventory itself,
// which is then put back as it was.
bool goods_would_fit(
    const std::vector<TradeItems>& goods, const std::function<void()>& make_room = [] {});
