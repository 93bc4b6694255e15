/*
 * Converts old games one format version at a time. Each step_from call runs its conversion only
 * when gen holds exactly the given version, then raises the number by one, so a game at version 2
 * passes through the steps for 2, 3, 4 and 5 and reaches 6. The calls must therefore stay in
 * ascending order, and a conversion may rely on what the earlier ones stored in gen. Several
 * conversions hand change_records or change_lumps a callback that returns whether the write
 * succeeded.
 */
#include "gamedata/upgrade/version_steps.h"

#include "foundation/bit_arrays.h"
#include "foundation/bsave.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "foundation/records.h"
#include "gamedata/attacks.h"
#include "gamedata/doors.h"
#include "gamedata/formations.h"
#include "gamedata/general_data.h"
#include "gamedata/palette16_file.h"
#include "gamedata/record_sizes.h"
#include "gamedata/stats.h"
#include "gamedata/text_boxes.h"
#include "gamedata/tile_animation_file.h"
#include "gamedata/tile_map_file.h"
#include "gamedata/upgrade/lump_changes.h"
#include "gamedata/upgrade/password.h"
#include "gamedata/upgrade/progress_screen.h"
#include "graphics/font.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

// The oldest formats had room for a fixed number of everything.
constexpr int old_last_tileset = 14;
constexpr int old_last_text_box = 999;

// Version 0 left junk in the bytes that these fields later took. The game's record counts arrive only with
// version 3, and checked against the zeros before them, every link to a battle, a shop or a later box would
// be cut and every box after the first left unflushed; so only the ranges that need no count are applied.
bool flush_text_box(int record) {
    TextBox box = load_text_box_unclamped(record);
    clamp_text_box_to_fixed_ranges(box);
    // Fields that are not reset here keep their loaded values, within the ranges just applied.
    box.money = box.door = box.item = box.menu = {};
    box.has_choice = box.no_box = box.opaque = box.restore_music = false;
    box.choices = {};
    box.vertical_position = box.shrink = box.text_color = box.box_style = 0;
    box.backdrop_plus_one = box.music_plus_one = 0;
    return save_text_box_unchecked(box, record);
}

void flush_text_boxes() {
    rpgfix("Flushing New Text Data...");
    const std::string lump = game_lump(".say");
    const int size = getbinsize(RecordKind::text_box);
    // A record size of 0 counts as no records, which also avoids a division by zero.
    const int held = size == 0 ? 0 : saturate_to_int32(file_size(lump) / size);
    // Takes a last record number, not a count: a lump of 50 boxes is flushed up to 49, and one of
    // 2000 only up to 999.
    change_records(lump, min_int(held - 1, old_last_text_box), flush_text_box);
}

void convert_doors() {
    rpgfix("Updating Door Format...");
    constexpr int old_map_count = 20;
    constexpr int words_per_map = 3 * doors_per_map;
    // Starts as zeros, and these are stored as they are when the old lump is too short for a
    // header.
    std::vector<int> doors(std::size_t{old_map_count} * words_per_map);
    if (file_size(game_lump(".dor")) >= bsave_header_size)
        bsave_format_load(game_lump(".dor"), doors, "No doors");
    // The maps follow one another in both lumps, so the old one is the new one's first stretch.
    const std::string lump = game_lump(".dox");
    // The whole array is written as one record with the number 0, which puts all 20 maps at the
    // start of the lump.
    change_lumps({lump}, [&] { return storerecord_file(doors, lump, size_of(doors), 0); });
}

// Animation was once built in: tiles from 112 on took turns with their right-hand neighbours.
void store_built_in_animations() {
    rpgfix("rpgfix:Making AniMaptiles Backward Compatible");
    // Operations and arguments pair up by position: wait 3, go 1 to the right, wait 3, go 1 to the
    // left. The two moves cancel out, so each round starts from the same tile.
    constexpr TileAnimPattern alternating{
        .first_tile = 112,
        .ops = {TileAnimOp::wait, TileAnimOp::right, TileAnimOp::wait, TileAnimOp::left},
        .arguments = {3, 1, 3, 1},
    };
    change_records(game_lump(".tap"), old_last_tileset, [&](int tileset) {
        return savetanim(tileset, {alternating, alternating});
    });
}

bool renumber_animated_tile(int map) {
    constexpr std::uint8_t old_tile = 158;
    constexpr std::uint8_t animated_twin = 206;
    rpgfix(fmt::format(" map {}", map));
    const std::string lump = map_lump_path(map, MapLump::tiles);
    TileMap tiles = LoadTilemap(lump);
    // Other tiles stay as they are, and a second run would change nothing, as no 158 is left.
    std::ranges::replace(tiles.data, old_tile, animated_twin);
    return SaveTilemap(tiles, lump);
}

void convert_doors_font_and_tiles(std::span<int> font) {
    convert_doors();
    rpgfix("Enforcing default font");
    adopt_builtin_font(font);
    store_built_in_animations();
    // The tile lumps of the maps are handed over as one change, then rewritten map by map. This
    // relies on last_map being right already, since the defaults that the next step stores do not
    // include it.
    change_lumps(map_lumps(MapLump::tiles),
                 [] { return for_each_record(gen[gen_word::last_map], renumber_animated_tile); });
}

void store_password_and_record_counts() {
    store_password(read_password_first());
    rpgfix("Put record count defaults in GEN...");
    // These are mostly the numbers of last records, so 40 stands for 41 pictures. Later steps
    // depend on them: clear_new_bits reads last_attack, and the backdrop step reads
    // last_formation. Some, such as last_enemy and last_text_box, are compared with the lumps
    // afterwards by fix_record_counts.
    gen[gen_word::last_hero_picture] = 40;
    gen[gen_word::last_small_enemy_picture] = 149;
    gen[gen_word::last_medium_enemy_picture] = 79;
    gen[gen_word::last_large_enemy_picture] = 29;
    gen[gen_word::last_walkabout_picture] = 119;
    gen[gen_word::last_weapon_picture] = 149;
    gen[gen_word::last_attack_picture] = 99;
    gen[gen_word::last_tileset] = old_last_tileset;
    gen[gen_word::last_attack] = 200;
    gen[gen_word::last_hero] = 59;
    gen[gen_word::last_enemy] = 500;
    gen[gen_word::last_formation] = 1000;
    gen[gen_word::last_palette16] = old_palette16_count - 1;
    gen[gen_word::last_text_box] = old_last_text_box;
}

bool clear_new_attack_bits(int attack) {
    struct BitRange {
        int first;
        int last;
    };
    // Both ends are included. Bits 0, 1, 3 to 20 and 59 lie outside the ranges, so the loop leaves
    // them as the game stored them.
    constexpr auto new_bits = std::to_array<BitRange>({{2, 2}, {21, 58}, {60, 63}});

    std::array<int, attack_word::extension> words{};
    loadoldattackdata(words, attack);
    // Read before the loop clears anything, so the stat comes out right even if this bit lies in
    // one of the ranges.
    const bool harms_mp = readbit(words, attack_word::bits, attack_bit::mp_instead_of_hp);
    words[attack_word::target_stat] = static_cast<int>(harms_mp ? Stat::mp : Stat::hp);
    for (const BitRange range : new_bits)
        for (int bit = range.first; bit <= range.last; ++bit)
            setbit(words, attack_word::bits, bit, false);
    return saveoldattackdata(words, attack);
}

void clear_new_bits() {
    rpgfix("Clearing New Attack Bitsets...");
    change_records(game_lump(".dt6"), gen[gen_word::last_attack], clear_new_attack_bits);
    set_preference(Preference::hide_ready_meters, false);
    set_preference(Preference::hide_hp_bars, false);
}

// Searches from the end, so blank palettes below the last used one are kept and the numbers of the
// others do not shift. If only palettes 0 and 6 have content, the result is 6.
int last_used_palette(const OldPalette16s& palettes) {
    for (int palette = old_palette16_count - 1; palette >= 0; --palette)
        if (palettes[palette] != Palette16Record{})
            return palette;
    // When all of them are blank, the full set is kept rather than none.
    return old_palette16_count - 1;
}

void convert_palettes() {
    rpgfix("Upgrading 16-color Palette Format...");
    const OldPalette16s palettes = load_old_palette16s();
    const int last = last_used_palette(palettes);
    rpgfix(fmt::format("Last used palette is {}", last));
    // The header takes the space of one palette record, which is why fix_record_counts leaves out
    // that many bytes. last_palette16 is not changed here, but corrected there from the length of
    // this lump.
    std::string content = encode_words(Palette16Record{palette16_file_signature, last});
    for (int palette = 0; palette <= last; ++palette)
        content += encode_words(palettes[palette]);
    require_written(write_whole_file(game_lump(".pal"), content), game_lump(".pal"));
}

bool clear_backdrop_animation(int formation) {
    const std::string lump = game_lump(".for");
    std::array<int, formation_record_words> words{};
    // The whole record is read so that the words not changed here go back with it.
    loadrecord_file(words, lump, formation_record_words, formation, /*warn=*/false);
    words[formation_word::extra_backdrop_frames] = words[formation_word::backdrop_frame_ticks] = 0;
    return storerecord_file(words, lump, formation_record_words, formation);
}

void step_from(int version, std::string_view new_format, const std::function<void()>& convert) {
    if (gen[gen_word::format_version] != version)
        return;
    rpgfix(fmt::format("{} format ({})", new_format, version + 1));
    convert();
    // Raised only after the conversion has returned, so the conversion itself still sees the old
    // number.
    gen[gen_word::format_version] = version + 1;
}

} // namespace

void upgrade_format_version(std::span<int> font) {
    step_from(0, "Ancient Pre-1999", flush_text_boxes);
    step_from(1, "June 18 1999", [&] { convert_doors_font_and_tiles(font); });
    step_from(2, "July 8 1999", store_password_and_record_counts);
    step_from(3, "Sept 15 2000", clear_new_bits);
    step_from(4, "March 31 2001", convert_palettes);
    step_from(5, "Quillimor", [] {
        change_records(game_lump(".for"), gen[gen_word::last_formation], clear_backdrop_animation);
    });

    // The later versions differ in ways that the size table and the fix bits record.
    int& version = gen[gen_word::format_version];
    // A game with a higher number than the current one keeps it. The assignment below goes through
    // the reference and so changes gen itself.
    if (version < current_format_version) {
        rpgfix(
            fmt::format("Bumping RPG format version number from {} to {}", version, current_format_version));
        version = current_format_version;
    }
}

void adopt_builtin_font(std::span<int> font) {
    copy_builtin_font(font);
    // The length is in bytes, two for each word, so the font array must hold at least
    // raw_font_words words.
    require_written(bsave_format_save(game_lump(".fnt"), font, 2 * raw_font_words), game_lump(".fnt"));
}
