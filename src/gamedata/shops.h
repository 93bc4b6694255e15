// Shops, in the ".sho" lump, and the stuff that each deals in, in the ".stf" lump.
#pragma once

#include <array>
#include <string>

constexpr int shop_name_limit = 15;
constexpr int shop_record_words = 20;
constexpr int stuff_per_shop = 50;
constexpr int stuff_name_limit = 16;

// In the order in which a shop lists them.
enum class ShopOption { buy, sell, hire, inn, equip, save, map, team };
constexpr int shop_option_count = 8;

struct ShopDef {
    std::string name{};
    int last_stuff = -1; // see stuff_count()
    std::array<bool, shop_option_count> options{};
    int inn_price = 0;
    int inn_script = 0; // 0 or less: none

    bool offers(ShopOption option) const { return options[static_cast<int>(option)]; }
    bool operator==(const ShopDef&) const = default;
};

// The entries of the shop's stuff that are in use: 0..stuff_per_shop.
int stuff_count(const ShopDef& shop);

// A shop that the game does not hold is blank.
ShopDef load_shop(int shop);
bool save_shop(const ShopDef& definition, int shop);

enum class StuffKind { item, hero };

// What selling an item does to the shop's stock of it.
enum class SellKind { normal, unlimited_stock, one_more_in_stock, refused };

constexpr int unlimited_stock = -1;
constexpr int no_trade_item = -1;

// Items that change hands along with, or instead of, money.
struct TradeItems {
    int item = no_trade_item;
    int count = 1;

    bool used() const { return item >= 0; }
    bool operator==(const TradeItems&) const = default;
};

struct ShopStuff {
    std::string name{};
    StuffKind kind = StuffKind::item;
    int id = 0;                  // the item or hero
    int stock = unlimited_stock; // at the start; any negative value is unlimited

    int buy_condition = 0; // a tag condition, of which 0 holds
    int buy_tag = 0;       // set on a purchase, or cleared when negated
    int price = 0;
    std::array<TradeItems, 4> trade_ins{};

    int sell_condition = 0;
    int sell_tag = 0;
    int sell_price = 0;
    TradeItems sell_trade{};

    // These two share a word: a hero has only the first, anything else only the second.
    int hire_level = -1; // negative: as the hero's definition says
    SellKind sell_kind = SellKind::normal;

    bool operator==(const ShopStuff&) const = default;
};

using ShopStuffList = std::array<ShopStuff, stuff_per_shop>;

// What the lump lacks, of a shop or of an older and shorter entry, comes from zeros.
ShopStuffList load_shop_stuff(int shop);
bool save_shop_stuff(const ShopStuffList& stuff, int shop);
