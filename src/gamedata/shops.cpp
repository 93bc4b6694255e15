/*
 * Reads and writes a shop's definition and the stuff it deals in. One layout function for each
 * kind of record ties its fields to word positions and serves both directions, so loading and
 * saving cannot drift apart. A shop is a single record of fixed length, while its stuff is a block
 * of stuff_per_shop records laid end to end, found from the shop's number by stuff_offset().
 */
#include "gamedata/shops.h"

#include "foundation/binary_file.h"
#include "foundation/game_paths.h"
#include "gamedata/record_fields.h"

namespace {

void shop_layout(RecordFields& fields, ShopDef& shop) {
    fields.wide_text(0, shop_name_limit, shop.name);
    fields.word(16, shop.last_stuff);
    fields.bits(17, 0, shop.options);
    fields.word(18, shop.inn_price);
    fields.word(19, shop.inn_script);
}

struct TradeWords {
    int item;
    int count;
};

// Zeros stand for no item, and for a count of one.
void trade_layout(RecordFields& fields, TradeItems& trade, TradeWords words) {
    // The stored word is the value plus the bias: item 4 is stored as 5, and a count of 3 as 2.
    fields.biased_word(words.item, trade.item, 1);
    fields.biased_word(words.count, trade.count, -1);
}

void stuff_layout(RecordFields& fields, ShopStuff& stuff) {
    fields.wide_text(0, stuff_name_limit, stuff.name);
    fields.word(17, stuff.kind);
    fields.word(18, stuff.id);
    fields.word(19, stuff.stock);
    fields.word(20, stuff.buy_condition);
    fields.word(21, stuff.sell_condition);
    fields.word(22, stuff.buy_tag);
    fields.word(23, stuff.sell_tag);
    fields.word(24, stuff.price);

    // The kind decides what this word means, so it must be laid out earlier in this function; when
    // decoding, the test would otherwise see the default kind.
    constexpr int shared_word = 26;
    if (stuff.kind == StuffKind::hero)
        fields.word(shared_word, stuff.hire_level);
    else
        fields.word(shared_word, stuff.sell_kind);

    fields.word(27, stuff.sell_price);
    trade_layout(fields, stuff.sell_trade, {.item = 28, .count = 29});
    // The first trade-in has its item and count in separate places, 25 and 30; the later ones are
    // adjacent pairs.
    trade_layout(fields, stuff.trade_ins[0], {.item = 25, .count = 30});
    trade_layout(fields, stuff.trade_ins[1], {.item = 31, .count = 32});
    trade_layout(fields, stuff.trade_ins[2], {.item = 33, .count = 34});
    trade_layout(fields, stuff.trade_ins[3], {.item = 35, .count = 36});
}

std::int64_t stuff_offset(int shop, int entry) {
    // Counts whole records first, then turns words into bytes: entry 3 of shop 2 is record 2 * 50
    // + 3 = 103. The 64-bit start keeps large shop numbers from overflowing an int.
    return (std::int64_t{shop} * stuff_per_shop + entry) * 2 * stored_words(RecordKind::shop_stuff);
}

} // namespace

int stuff_count(const ShopDef& shop) {
    // The field holds the last entry's number, not a count: -1 gives 0, 49 gives 50, and a stray
    // 200 also gives 50.
    return clamp_int(shop.last_stuff, -1, stuff_per_shop - 1) + 1;
}

ShopDef load_shop(int shop) {
    return load_fixed_record(shop_layout, game_lump(".sho"), shop_record_words, shop);
}

bool save_shop(const ShopDef& definition, int shop) {
    return save_fixed_record(shop_layout, definition, game_lump(".sho"), shop_record_words, shop);
}

ShopStuffList load_shop_stuff(int shop) {
    File file(game_lump(".stf"), FileMode::read);
    const int words = known_words(RecordKind::shop_stuff);
    ShopStuffList stuff;
    // Reads every slot, whatever last_stuff says; callers use stuff_count() to know which are in
    // use.
    for (int entry = 0; entry < stuff_per_shop; ++entry)
        stuff[entry] = decode_record(stuff_layout, read_words_at(file, stuff_offset(shop, entry), words));
    return stuff;
}

bool save_shop_stuff(const ShopStuffList& stuff, int shop) {
    std::vector<int> record;
    for (const ShopStuff& entry : stuff) {
        // Encoding at the stored length keeps the joined records on the stride that stuff_offset()
        // uses, so one write at entry 0 covers the whole shop.
        const std::vector<int> words =
            encode_record(stuff_layout, entry, stored_words(RecordKind::shop_stuff));
        record.insert(record.end(), words.begin(), words.end());
    }
    return write_words_at(game_lump(".stf"), stuff_offset(shop, 0), record);
}
