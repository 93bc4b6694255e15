/*
 * Keeps a table for each sprite type that gives every picture its default palette, stored as
 * 16-bit words in picture order. Loading falls back on a rebuild when the file is missing: the
 * records that use such sprites are scanned, and note_use enters their palettes. A rebuild changes
 * only the caller's table; the file is written by save_default_palettes alone.
 */
#include "gamedata/default_palettes.h"

#include "foundation/binary_file.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "foundation/records.h"
#include "gamedata/attacks.h"
#include "gamedata/enemies.h"
#include "gamedata/general_data.h"
#include "gamedata/heroes.h"
#include "gamedata/items.h"
#include "gamedata/lump_paths.h"
#include "gamedata/npc_records.h"
#include "graphics/sprite_types.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

std::string table_file(int type) {
    return working_lump(fmt::format("defpal{}.bin", type));
}

// The last user of a picture wins: if heroes 0 and 4 both use picture 2, with palettes 7 and 3,
// the entry ends as 3. Pictures outside the table are skipped.
void note_use(std::span<int> table, SpriteChoice sprite) {
    if (valid_index(table, sprite.picture))
        table[sprite.picture] = sprite.palette;
}

// The member pointer selects which of a hero's sprites is noted, so one scan serves both the
// battle and the walkabout table.
void scan_heroes(std::span<int> table, SpriteChoice HeroDef::*sprite) {
    for (int hero = 0; hero <= gen[gen_word::last_hero]; ++hero)
        note_use(table, loadherodata(hero).*sprite);
}

void scan_enemies(std::span<int> table, int type) {
    for (int number = 0; number <= gen[gen_word::last_enemy]; ++number) {
        const EnemyDef enemy = loadenemydata(number, RecordSource::game);
        // Relies on the three enemy sprite types being numbered in a row, in the order of the
        // enemy sizes.
        if (sprite_type::small_enemy + static_cast<int>(enemy.size) == type)
            note_use(table, enemy.sprite);
    }
}

void scan_npcs(std::span<int> table) {
    for (int map = 0; map <= gen[gen_word::last_map]; ++map)
        for (const NPCType& npc : LoadNPCDefs(map_lump_path(map, MapLump::npc_definitions)))
            note_use(table, {.picture = npc.picture, .palette = npc.palette});
}

void scan_weapons(std::span<int> table) {
    for (int number = 0; number <= gen[gen_word::last_item]; ++number)
        if (const ItemDef item = load_item(number); item.equip_kind == EquipKind::weapon)
            note_use(table, item.weapon);
}

void scan_attacks(std::span<int> table) {
    for (int attack = 0; attack <= gen[gen_word::last_attack]; ++attack)
        note_use(table, loadattackdata(attack).effect);
}

} // namespace

int get_default_palette(int sprite_type, int sprite) {
    File file(table_file(sprite_type), FileMode::read);
    if (!file)
        return default_palette;
    // Checked after the file, so a negative sprite gives 0 only in a game that has the table.
    if (sprite < 0)
        return 0;
    // Two bytes to an entry: sprite 5 is at byte 10.
    file.seek(std::int64_t{2} * sprite);
    return readshort(file);
}

void load_default_palettes(int sprite_type, std::span<int> table) {
    // Entries past the table belong to no sprite, so only the table's share of the file is read.
    if (File file(table_file(sprite_type), FileMode::read); file)
        decode_words(table, file.read_bytes(2 * table.size()));
    else
        rebuild_default_palettes(sprite_type, table);
}

void save_default_palettes(int sprite_type, std::span<const int> table) {
    storerecord_file(table, table_file(sprite_type), size_of(table), 0);
}

void rebuild_default_palettes(int sprite_type, std::span<int> table) {
    // Pictures that no record uses keep palette 0, as does the whole table for a type without a
    // scan.
    std::ranges::fill(table, 0);
    switch (sprite_type) {
    case sprite_type::hero:
        scan_heroes(table, &HeroDef::battle);
        break;
    case sprite_type::small_enemy:
    case sprite_type::medium_enemy:
    case sprite_type::large_enemy:
        scan_enemies(table, sprite_type);
        break;
    case sprite_type::walkabout:
        scan_heroes(table, &HeroDef::walkabout);
        // Runs after the heroes, so an NPC's palette replaces a hero's where they share a picture.
        scan_npcs(table);
        break;
    case sprite_type::weapon:
        scan_weapons(table);
        break;
    case sprite_type::attack:
        scan_attacks(table);
        break;
    default:
        break;
    }
}
