/*
 * Compares the counts in gen with the sizes of the lumps, and corrects gen where they disagree.
 * fix_record_counts goes through the lumps, and fix_record_count pads a partial last record before
 * it derives the count from the size. Padding changes the lump at once, while a corrected count
 * stays in gen until the caller saves it. Several record sizes come from the size table, so its
 * entries must fit the lumps by then.
 */
#include "gamedata/upgrade/record_counts.h"

#include "foundation/binary_file.h"
#include "foundation/command_line.h"
#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "gamedata/formations.h"
#include "gamedata/general_data.h"
#include "gamedata/palette16_file.h"
#include "gamedata/record_sizes.h"
#include "gamedata/tag_names.h"
#include "gamedata/upgrade/lump_changes.h"
#include "gamedata/upgrade/progress_screen.h"
#include "gamedata/vehicles.h"
#include "graphics/pages.h"
#include "graphics/sprite_types.h"

namespace {

// Takes and returns the size without the header.
std::int64_t pad_to_whole_records(const CountedLump& lump, std::int64_t size, std::int64_t expected) {
    // The floored remainder of the negated size is the gap to the next whole record: 250 bytes in
    // records of 80 lack 70, which makes 320.
    const int missing = floor_mod(-size, lump.record_size);
    if (missing == 0)
        return size;
    const std::int64_t difference = size - expected * lump.record_size;
    debug("fix_record_count mismatch for {} lump, {} is not evenly divisible by {} (file {} by {} bytes)",
          lump.name, size, lump.record_size, difference < 0 ? "short" : "long", difference);
    File file(lump.path, FileMode::update);
    // The size came without the header, so the header is added back to get the length of the file.
    pad_file_to_size(file, lump.header_bytes + size + missing);
    require_written(file.close(), lump.path);
    debug("Expanded {} lump to {} bytes", lump.name, size + missing);
    return size + missing;
}

} // namespace

void fix_record_count(const CountedLump& lump) {
    if (!file_exists(lump.path) || lump.record_size <= 0)
        return;
    // Turns either kind of word into a number of records: 14 with offset 0 means 15 records, and
    // 15 with offset -1 means 15 as well.
    const std::int64_t expected = std::int64_t{gen[lump.count_word]} + lump.count_offset + 1;
    const std::int64_t size = pad_to_whole_records(lump, file_size(lump.path) - lump.header_bytes, expected);
    // The word is saved in 16 bits.
    const std::int64_t records = min_int64(size / lump.record_size, int16_max + lump.count_offset + 1);
    if (records == expected)
        return;
    rpgfix(fmt::format("Adjusting record count for {} lump, {} -> {} ({})", lump.name, expected, records,
                       records - expected));
    // The reverse of the sum in expected: 21 records give 20 with offset 0, and 21 with offset -1.
    // The cap above keeps the result at 32767 or less for either offset.
    gen[lump.count_word] = static_cast<int>(records - lump.count_offset - 1);
}

void fix_sprite_record_count(int sprite_type) {
    // For example, 8 frames of 32 by 40 pixels take 5120 bytes.
    constexpr int pixels_per_byte = 2;
    const SpriteTypeInfo& type = sprite_types[sprite_type];
    fix_record_count({.name = fmt::format("{} sprites", type.name),
                      .path = game_lump(fmt::format(".pt{}", sprite_type)),
                      .count_word = type.count_index,
                      .record_size = type.frames * type.width * type.height / pixels_per_byte});
}

void fix_record_counts() {
    // Announced only when timing, because rpgfix opens the screen, and a game whose counts are
    // right should not bring it up.
    if (time_upgrade)
        rpgfix("Updating record counts");
    for (int type = 0; type < size_of(sprite_types); ++type)
        fix_sprite_record_count(type);

    constexpr int picture_size = screen_width * screen_height;
    constexpr int palette_size = 2 * palette16_record_words;
    fix_record_count({"Tilesets", game_lump(".til"), gen_word::last_tileset, picture_size});
    fix_record_count({.name = "Backdrops",
                      .path = game_lump(".mxs"),
                      .count_word = gen_word::backdrop_count,
                      .record_size = picture_size,
                      .count_offset = -1});
    fix_record_count({"Enemies", game_lump(".dt1"), gen_word::last_enemy, getbinsize(RecordKind::enemy)});
    fix_record_count(
        {"Battle Formations", game_lump(".for"), gen_word::last_formation, 2 * formation_record_words});
    fix_record_count({.name = "16-color Palettes",
                      .path = game_lump(".pal"),
                      .count_word = gen_word::last_palette16,
                      .record_size = palette_size,
                      .header_bytes = palette_size});
    fix_record_count(
        {"Text Boxes", game_lump(".say"), gen_word::last_text_box, getbinsize(RecordKind::text_box)});
    fix_record_count({"Vehicles", game_lump(".veh"), gen_word::last_vehicle, 2 * vehicle_record_words});
    // The negative header adds two records that the file lacks. A lump of 10 records thus counts
    // as 12, and the last number becomes 11.
    fix_record_count({.name = "Tag names",
                      .path = game_lump(".tmn"),
                      .count_word = gen_word::last_tag_name,
                      .record_size = tag_name_record_size,
                      .header_bytes = -2 * tag_name_record_size});
    fix_record_count({"Items", game_lump(".itm"), gen_word::last_item, getbinsize(RecordKind::item)});
}
