/*
 * Loads and saves item definitions at two levels: as raw words, for code that addresses a record
 * by number, and as an ItemDef built on top of those words. One layout serves both decoding and
 * encoding. The ItemDef functions go through the raw ones, which do the range check, the logging
 * and the file access. Elemental multipliers have two stored forms, and a fix bit tells loading
 * which to use.
 */
#include "gamedata/items.h"

#include "foundation/debug_log.h"
#include "foundation/game_paths.h"
#include "foundation/records.h"
#include "gamedata/fix_bits.h"
#include "gamedata/record_fields.h"

namespace {

void item_layout(RecordFields& fields, ItemDef& item) {
    fields.wide_text(item_word::name, item_name_limit, item.name);
    fields.wide_text(item_word::info, item_info_limit, item.info);
    fields.word(item_word::value, item.value);
    fields.word(item_word::battle_attack, item.battle_attack_plus_one);
    fields.word(item_word::weapon_attack, item.weapon_attack_plus_one);
    fields.word(item_word::equip_kind, item.equip_kind);
    fields.word(item_word::taught_spell, item.taught_spell_plus_one);
    fields.word(item_word::field_use, item.field_use);
    fields.word(item_word::weapon_picture, item.weapon.picture);
    fields.word(item_word::weapon_palette, item.weapon.palette);
    fields.words(item_word::bonuses, item.bonuses.values);
    // One bit for each hero: 64 flags fill the four words from 66 to 69.
    fields.bits(item_word::wearer_bits, 0, item.wearers);
    fields.word(item_word::use, item.use);
    fields.word(item_word::tags, item.tags.have);
    fields.word(item_word::tags + 1, item.tags.in_inventory);
    fields.word(item_word::tags + 2, item.tags.equipped);
    fields.word(item_word::tags + 3, item.tags.equipped_by_active_hero);
    fields.grip_points(item_word::handle_points, item.handle_points);
    fields.elementals(item_word::elementals, item.elementals);
}

std::string item_file() {
    return game_lump(".itm");
}

} // namespace

// A hero number outside the 64 flags, such as -1 or 64, gets false instead of reading past the
// array.
bool can_equip(const ItemDef& item, int hero) {
    return valid_index(item.wearers, hero) && item.wearers[hero];
}

ItemDef load_item(int item) {
    const std::vector<int> record = loaditemdata(item);
    ItemDef definition = decode_record(item_layout, record);
    // Without the fix bit, the multipliers just decoded are replaced by ones worked out from the
    // old bits at word 70. This needs the raw record, so it is kept beside the definition. Entries
    // beyond the game's element count keep their decoded values.
    if (!fixbit_read(FixBit::item_elementals)) {
        for (int element = 0; element < element_count(); ++element)
            definition.elementals[element] = item_elemental_from_bits(record, element);
    }
    return definition;
}

bool save_item(const ItemDef& definition, int item) {
    return saveitemdata(encode_record(item_layout, definition, record_buffer_words(RecordKind::item)), item);
}

std::vector<float> loaditemelementals(int item) {
    const Elementals elementals = load_item(item).elementals;
    // The array has a fixed size, so it is cut to the elements that the game uses.
    return {elementals.begin(), elementals.begin() + element_count()};
}

std::vector<int> loaditemdata(int item) {
    // The buffer starts as zeros and may be longer than the game's record, so words that the
    // record lacks stay 0. An item out of range is logged and returned as zeros without touching
    // the file.
    std::vector<int> record(record_buffer_words(RecordKind::item));
    if (!in_range_int(item, 0, gen[gen_word::last_item]))
        debug("loaditemdata:{} out of range", item);
    else if (!loadrecord_file(record, item_file(), stored_words(RecordKind::item), item))
        debug("loaditemdata:{} loadrecord failed", item);
    return record;
}

bool saveitemdata(std::span<const int> record, int item) {
    return store_sized_record(item_file(), RecordKind::item, item, record);
}

float item_elemental_from_bits(std::span<const int> record, int element) {
    return old_elemental_at(record, item_word::old_elemental_bits, element);
}
