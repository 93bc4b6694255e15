/*
 * Translates enemies between EnemyDef and the stored record, through one layout of fixed word
 * positions that decoding and encoding share. The functions for definitions go through the raw
 * ones, which pick the file from the source. Loading has an extra step for games whose elemental
 * multipliers are not yet in the current form: it works them out from bits in the raw record and
 * puts them over the decoded ones.
 */
#include "gamedata/enemies.h"

#include "foundation/bit_arrays.h"
#include "foundation/game_paths.h"
#include "gamedata/fix_bits.h"
#include "gamedata/record_fields.h"

#include <algorithm>

namespace {

void loot_layout(RecordFields& fields, EnemyLoot& loot, int first) {
    fields.word(first, loot.item);
    fields.word(first + 1, loot.chance);
    fields.word(first + 2, loot.rare_item);
    fields.word(first + 3, loot.rare_chance);
}

// The old record has room for eight elements; the others were added behind it.
struct ElementListWords {
    int old_elements;
    int added_elements;
};

// The list is split in two: for the spawns, element 7 is in word 90 but element 8 in word 183,
// because word 91 already holds the spawn count. Only elements below element_count() are visited,
// so later entries are not transferred.
void element_list_layout(RecordFields& fields, std::span<int> list, ElementListWords words) {
    for (int element = 0; element < element_count(); ++element) {
        const int added = element - old_element_count;
        fields.word(added < 0 ? words.old_elements + element : words.added_elements + added, list[element]);
    }
}

void spawns_layout(RecordFields& fields, EnemySpawns& spawns) {
    fields.word(79, spawns.on_death);
    fields.word(80, spawns.on_non_elemental_death);
    fields.word(81, spawns.when_alone);
    fields.word(82, spawns.on_non_elemental_hit);
    element_list_layout(fields, spawns.on_elemental_hit, {.old_elements = 83, .added_elements = 183});
    fields.word(91, spawns.count);
}

// The numbers count from word 74, where the old elemental bits come first. Those have no field in
// the layout, so a saved definition does not carry them.
void flags_layout(RecordFields& fields, EnemyFlags& flags) {
    const auto bit = [&](int number, bool& flag) { fields.bit(enemy_word::bits, number, flag); };
    bit(54, flags.harmed_by_cures);
    bit(55, flags.gives_up_turn_without_mp);
    bit(56, flags.leader);
    bit(57, flags.unescapable);
    bit(58, flags.dies_without_leader);
    bit(59, flags.flees);
    bit(60, flags.untargetable_by_enemies);
    bit(61, flags.untargetable_by_heroes);
    bit(62, flags.not_needed_for_victory);
    bit(63, flags.never_steps);
    bit(64, flags.not_counted_for_alone);
}

void enemy_layout(RecordFields& fields, EnemyDef& enemy) {
    fields.wide_text(enemy_word::name, enemy_name_limit, enemy.name);
    fields.word(enemy_word::steal_limit, enemy.steal_limit);
    loot_layout(fields, enemy.steal, 18);
    fields.word(enemy_word::death_fade, enemy.death_fade_plus_one);
    fields.word(enemy_word::death_fade_time, enemy.death_fade_time);
    fields.word(24, enemy.death_sound);
    fields.point(25, enemy.cursor_offset);
    fields.word(enemy_word::picture, enemy.sprite.picture);
    fields.word(enemy_word::palette, enemy.sprite.palette);
    fields.word(enemy_word::size, enemy.size);
    fields.word(56, enemy.gold);
    fields.word(57, enemy.experience);
    loot_layout(fields, enemy.drop, 58);
    fields.words(62, enemy.stats.values);
    flags_layout(fields, enemy.flags);
    spawns_layout(fields, enemy.spawns);
    fields.words(92, enemy.regular_attacks);
    fields.words(97, enemy.desperation_attacks);
    fields.words(102, enemy.alone_attacks);
    element_list_layout(fields, enemy.elemental_counters, {.old_elements = 107, .added_elements = 127});
    fields.words(115, enemy.stat_counters.values);
    fields.elementals(enemy_word::elementals, enemy.elementals);
}

} // namespace

EnemyDef loadenemydata(int enemy, RecordSource source) {
    const std::vector<int> record = loadenemyraw(enemy, source);
    EnemyDef definition = decode_record(enemy_layout, record);
    // One fix bit speaks for the whole game, not for this record. While it is off, the decoded
    // multipliers are replaced for each element in use.
    if (!fixbit_read(FixBit::enemy_elementals)) {
        for (int element = 0; element < element_count(); ++element)
            definition.elementals[element] = enemy_elemental_from_bits(record, element);
    }
    return definition;
}

bool saveenemydata(const EnemyDef& definition, int enemy, RecordSource source) {
    return saveenemyraw(encode_record(enemy_layout, definition, record_buffer_words(RecordKind::enemy)),
                        enemy, source);
}

void clear_enemydef(EnemyDef& definition) {
    definition = {};
}

std::string enemy_file(RecordSource source) {
    return source == RecordSource::working_copy ? temp_file("dt1.tmp") : game_lump(".dt1");
}

std::vector<int> loadenemyraw(int enemy, RecordSource source) {
    return load_sized_record(enemy_file(source), RecordKind::enemy, enemy);
}

bool saveenemyraw(std::span<const int> record, int enemy, RecordSource source) {
    return store_sized_record(enemy_file(source), RecordKind::enemy, enemy, record);
}

void clear_enemy_buffer(std::span<int> record) {
    // The blank is not all zeros, since a default definition has multipliers of 1.0. It is made as
    // long as the caller's buffer, so that the copy fits.
    const std::vector<int> blank = encode_record(enemy_layout, EnemyDef{}, size_of(record));
    std::copy(blank.begin(), blank.end(), record.begin());
}

// Elements 8 to 15 have a single bit each, counted from the word after the first one: element 9 is
// bit 9 from word 75, and gives 1.8 when set. From element 16 on, old_elemental_at() returns 1.0.
float enemy_elemental_from_bits(std::span<const int> record, int element) {
    constexpr int type_bits_word = enemy_word::bits + 1;
    constexpr float enemy_type_factor = 1.8F;
    if (in_range_int(element, old_element_count, old_element_and_type_count - 1))
        return readbit(record, type_bits_word, element) ? enemy_type_factor : 1.0F;
    return old_elemental_at(record, enemy_word::bits, element);
}
