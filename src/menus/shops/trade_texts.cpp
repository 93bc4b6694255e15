/*
 * Puts prices and sale offers into words and breaks long texts into two lines. price_text and
 * offer_text both start from an optional money text and let with_goods add the items.
 */
#include "menus/shops/trade_texts.h"

#include "foundation/numbers.h"
#include "gamedata/global_texts.h"
#include "gamedata/record_names.h"

#include <fmt/core.h>

#include <span>

namespace {

constexpr int price_line_width = 38;
constexpr int earliest_price_break = 18;
constexpr int description_width = 18;

// `lead` begins the text when no money does.
std::string with_goods(std::string text, Text lead, std::span<const TradeItems> goods) {
    for (const TradeItems& trade : goods) {
        if (!trade.used())
            continue;
        const bool several = trade.count > 1;
        // Only the first item can meet an empty text and take the lead; later ones are joined on.
        // Without money, 2 Herb gives the lead, then "2 Herb".
        if (text.empty())
            text = global_text(lead) + " ";
        else
            text += fmt::format(" {} ", global_text(several ? Text::and_several : Text::and_a));
        if (several)
            text += fmt::format("{} ", trade.count);
        text += item_name(trade.item);
    }
    return text;
}

} // namespace

std::string money_text(int amount) {
    return fmt::format("{} {}", amount, global_text(Text::money));
}

std::string price_text(const ShopStuff& stuff, StuffKind screen) {
    const Text lead = screen == StuffKind::hero ? Text::joins_for : Text::buy_trade_for;
    return with_goods(stuff.price > 0 ? money_text(stuff.price) : "", lead, stuff.trade_ins);
}

std::string offer_text(const SellOffer& offer) {
    // A price of zero or less adds no words, which leaves the goods or, without any, the text for
    // worthless items.
    const std::string worth = offer.price > 0 ? global_text(Text::worth) + " " + money_text(offer.price) : "";
    const std::string text = with_goods(worth, Text::sell_trade_for, offer.goods);
    return text.empty() ? global_text(Text::worth_nothing) : text;
}

TwoLines split_price_text(const std::string& text) {
    if (size_of(text) <= price_line_width)
        return {.first = text};
    // Searches back from index 37 for a space, going no further than 18. The character at the gap
    // is dropped: a space at 30 puts 0 to 29 on the first line and the rest from 31 on the second.
    int gap = price_line_width - 1;
    while (text[gap] != ' ' && gap > earliest_price_break)
        --gap;
    return {.first = text.substr(0, gap), .second = text.substr(gap + 1)};
}

TwoLines split_description(const std::string& text) {
    TwoLines lines{.first = text};
    if (size_of(text) < description_width)
        return lines;
    // The break comes after the last mark within the first 18 characters, so a hyphen or comma
    // stays on the first line. "Heals a wounded hero" breaks after index 15, giving "Heals a
    // wounded" and "hero".
    const std::size_t mark = text.find_last_of(" -,.", description_width - 1);
    if (mark != std::string::npos && mark > 0)
        lines = {.first = text.substr(0, mark + 1), .second = text.substr(mark + 1)};
    if (lines.first.ends_with(' '))
        lines.first.pop_back();
    // Without a usable mark the whole text is still in the first line and is cut here. The minimum
    // keeps resize from padding a shorter one.
    lines.first.resize(min_int(size_of(lines.first), description_width));
    return lines;
}
