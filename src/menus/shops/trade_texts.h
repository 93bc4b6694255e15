// How prices and goods are put into words.
#pragma once

#include "menus/shops/trade_rules.h"

#include <string>
#include <string_view>

// "40 Money"
std::string money_text(int amount);

// "40 Money and a Herb", "Trade for 2 Herb"; empty for what is free. The words are those of the screen that
// offers the kind, whatever the entry's own kind.
std::string price_text(const ShopStuff& stuff, StuffKind screen);

// "Worth 3 Money", "Trade for Herb", "Worth Nothing". Refusal is left to the caller.
std::string offer_text(const SellOffer& offer);

struct TwoLines {
    std::string first{};
    std::string second{};

    bool operator==(const TwoLines&) const = default;
};

// To the width of the screen, and to that of the buy screen's panel.
TwoLines split_price_text(const std::string& text);
TwoLines split_description(const std::string& text);
