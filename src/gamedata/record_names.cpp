/*
 * Looks up names and short texts by number in the lumps of the game. Most records hold one
 * character to a word and go through read_record_string(); songs, sounds and the title are packed
 * and go through packed_name(). Script names need a search, so script_name() keeps them in a cache
 * in front of uncached_script_name().
 */
#include "gamedata/record_names.h"

#include "foundation/binary_file.h"
#include "foundation/game_paths.h"
#include "foundation/little_endian.h"
#include "foundation/numbers.h"
#include "foundation/records.h"
#include "foundation/text_cache.h"
#include "gamedata/attacks.h"
#include "gamedata/enemies.h"
#include "gamedata/heroes.h"
#include "gamedata/items.h"
#include "gamedata/map_header.h"
#include "gamedata/record_sizes.h"
#include "gamedata/record_strings.h"
#include "gamedata/script_format.h"
#include "gamedata/shops.h"

#include <fmt/core.h>

#include <array>

namespace {

// A record that begins with a length word and has two characters to each later word.
std::string packed_name(std::string_view lump, int record, int record_bytes, int limit) {
    if (record < 0)
        return "";
    File file(working_lump(lump), FileMode::read);
    file.seek(std::int64_t{record} * record_bytes);
    return readbytestring(file, limit);
}

// Old games have no entry for the names of songs and sounds.
int stored_size(RecordKind kind) {
    // Takes the larger of the current size and the size in the table. Without a table entry
    // getbinsize() gives 0 for these kinds, which would put every name at offset 0; this way songs
    // still get 32 bytes and sounds 34.
    return 2 * record_buffer_words(kind);
}

std::string uncached_script_name(int id, int trigger_table) {
    ScriptRecord record{};
    const auto name = [&] { return intbuf_to_string(record, script_name_word, script_name_limit); };
    if (id == 0)
        return "[none]";
    // Id 16384 is record 0 of the lookup table. A record whose id word is 0 has its name put in
    // brackets. If the record cannot be read, the list below is not tried and the result is "[id
    // n]". With a trigger table of 0, even these ids are sought in the list.
    if (id >= first_trigger_id && trigger_table > 0) {
        File lookup(working_lump(fmt::format("lookup{}.bin", trigger_table)), FileMode::read);
        if (loadrecord(record, lookup, size_of(record), id - first_trigger_id)) {
            const bool imported = record[script_id_word] != 0;
            return imported ? name() : "[" + name() + "]";
        }
    } else {
        File list(working_lump("plotscr.lst"), FileMode::read);
        // Without a record number, each call reads the next record, so this walks the list from
        // its start to the first match.
        while (loadrecord(record, list, size_of(record)))
            if (record[script_id_word] == id)
                return name();
    }
    return fmt::format("[id {}]", id);
}

} // namespace

std::string attack_name(int attack) {
    // The record size is fixed here, since the attack entry in the size table belongs to
    // "attack.bin" and not to ".dt6".
    return read_record_string(attack, game_lump(".dt6"), 2 * attack_word::extension, attack_word::name,
                              attack_name_limit, attack_name_gap);
}

std::string enemy_name(int enemy) {
    return read_record_string(enemy, game_lump(".dt1"), getbinsize(RecordKind::enemy), enemy_word::name,
                              enemy_name_limit);
}

std::string hero_name(int hero) {
    return hero < 0 ? "" : loadherodata(hero).name;
}

std::string item_name(int item) {
    return read_record_string(item, game_lump(".itm"), getbinsize(RecordKind::item), item_word::name,
                              item_name_limit);
}

std::string item_info(int item) {
    return read_record_string(item, game_lump(".itm"), getbinsize(RecordKind::item), item_word::info,
                              item_info_limit);
}

std::string map_name(int map) {
    constexpr int record_words = 40;
    constexpr int limit = 39;
    std::array<int, record_words> record{};
    if (map < 0 || !loadrecord_file(record, game_lump(".mn"), record_words, map))
        return "";
    // Unlike the other names, this one has a length byte, not a length word, so the text starts at
    // byte 1. A stored length of 200 is cut to 39.
    const std::string bytes = encode_words(record);
    return bytes.substr(1, min_int(uint8_at(bytes, 0), limit));
}

std::string shop_name(int shop) {
    return read_record_string(shop, game_lump(".sho"), 2 * shop_record_words, 0, shop_name_limit);
}

std::string sfx_name(int sound) {
    return packed_name("sfxdata.bin", sound, stored_size(RecordKind::sound_name), song_name_length);
}

std::string song_name(int song, SongNumber number) {
    // Must come before packed_name(), which gives an empty name for any negative number. With the
    // number shown, song 5 without a name gives "5 " and not an empty string.
    if (song == -1)
        return "-none-";
    const std::string name =
        packed_name("songdata.bin", song, stored_size(RecordKind::song_name), song_name_length);
    return number == SongNumber::shown ? fmt::format("{} {}", song, name) : name;
}

std::string load_browse_text(std::string_view fallback) {
    constexpr int limit = 38;
    const std::string title = packed_name("browse.txt", 0, 2 + limit, limit);
    return title.empty() ? std::string(fallback) : title;
}

std::string script_name(int id, int trigger_table) {
    constexpr int cache_size = 25;
    static TextCache cache(cache_size);
    std::string name = string_cache_lookup(cache, id, opened_game_tag());
    // An empty string stands for a miss, so a script whose stored name is empty is read from the
    // file on each call. The placeholders in brackets are cached like names.
    if (name.empty()) {
        name = uncached_script_name(id, trigger_table);
        string_cache_add(cache, id, name);
    }
    return name;
}

MapOffset load_map_xy_words(int map) {
    // The header is indexed without a check, so load_map_header() must return enough words for
    // both offsets.
    const std::vector<int> header = load_map_header(map);
    return {.x = header[gmap_word::x_offset], .y = header[gmap_word::y_offset]};
}
