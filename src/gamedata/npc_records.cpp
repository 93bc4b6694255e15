/*
 * Converts NPC definitions and instances between memory and records of words. LoadNPCDefs and
 * SaveNPCDefs translate the fastest speed around definition_layout, while GetNPCD and SetNPCD use
 * that layout bare and so see the speed in pixels. LoadNPCL and SaveNPCL handle instances as tile
 * positions; DeserNPCL and SerNPCL share old_save_layout, which works in pixels. Both instance
 * loaders clean the slots first, which resets what the records do not hold, apart from the flags
 * that CleanNPCInst keeps.
 */
#include "gamedata/npc_records.h"

#include "foundation/binary_file.h"
#include "foundation/bsave.h"
#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/program_end.h"
#include "foundation/records.h"
#include "gamedata/record_fields.h"
#include "graphics/tile_map.h"

#include <algorithm>

namespace {

void definition_layout(RecordFields& fields, NPCType& npc) {
    fields.word(npc_word::picture, npc.picture);
    fields.word(npc_word::palette, npc.palette);
    fields.word(npc_word::movement, npc.movement);
    fields.word(npc_word::speed, npc.speed);
    fields.word(npc_word::text_box, npc.text_box);
    fields.word(npc_word::facing, npc.facing);
    fields.word(npc_word::item, npc.item_plus_one);
    fields.word(npc_word::push, npc.push);
    fields.word(npc_word::activation, npc.activation);
    fields.word(npc_word::tag1, npc.tag1);
    fields.word(npc_word::tag2, npc.tag2);
    fields.word(npc_word::one_time_number, npc.one_time_number);
    fields.word(npc_word::script, npc.script);
    fields.word(npc_word::script_argument, npc.script_argument);
    fields.word(npc_word::vehicle, npc.vehicle_plus_one);
    fields.word(npc_word::zone, npc.zone);
}

NPCType definition_from_record(std::span<const int> record) {
    NPCType definition = decode_record(definition_layout, record);
    definition.speed = speed_in_pixels(definition.speed);
    // Words that only a newer editor knows are refused, and so reported, one by one.
    for (int word = npc_word::count; word < size_of(record); ++word)
        SetNPCD(definition, word, record[word]);
    return definition;
}

// Works on its own copy, so turning speed 10 back into the stored 3 leaves the caller's definition
// alone.
std::vector<int> record_from_definition(NPCType definition) {
    if (definition.speed == fast_speed)
        definition.speed = stored_fast_speed;
    return encode_record(definition_layout, std::move(definition), stored_words(RecordKind::npc_definition));
}

// An instance as the "l" lump holds it.
struct StartingPlace {
    int column = 0;
    int row_plus_one = 0;
    int id = 0;
    Direction dir = Direction::up;
    int frame = 0;
};
using StartingPlaces = std::array<StartingPlace, npc_instance_count>;

constexpr int starting_places_words = 5 * npc_instance_count;

// The lump holds whole columns, not whole instances: the five words of instance 7 are 7, 307, 607,
// 907 and 1207.
void starting_places_layout(RecordFields& fields, StartingPlaces& places) {
    fields.column(0, places, &StartingPlace::column);
    fields.column(npc_instance_count, places, &StartingPlace::row_plus_one);
    fields.column(2 * npc_instance_count, places, &StartingPlace::id);
    fields.column(3 * npc_instance_count, places, &StartingPlace::dir);
    fields.column(4 * npc_instance_count, places, &StartingPlace::frame);
}

int nearest_tile(int pixels) {
    return round_to_int(static_cast<double>(pixels) / tile_size);
}

// Seven columns of `count` values, of which only those that have an instance are transferred.
void old_save_layout(RecordFields fields, std::span<NPCInst> instances, int& position, int count,
                     int x_offset, int y_offset) {
    // The columns are `count` apart even when fewer instances are transferred: with a count of 500
    // and 300 instances, y starts 500 words after x and the position moves on by 3500. A negative
    // count acts as 0.
    const std::int64_t rows = max_int(count, 0);
    instances = instances.first(min_int64(rows, size_of(instances)));
    std::int64_t first = position;
    for (NPCInst& instance : instances) {
        // The buffer holds x less the offset: 100 with an offset of 40 is 60 there, and reading
        // adds the 40 again.
        fields.biased_word(first, instance.x, wrapping_neg(x_offset));
        fields.biased_word(first + rows, instance.y, wrapping_neg(y_offset));
        fields.word(first + 2 * rows, instance.id);
        fields.word(first + 3 * rows, instance.dir);
        fields.word(first + 4 * rows, instance.frame);
        fields.word(first + 5 * rows, instance.xgo);
        fields.word(first + 6 * rows, instance.ygo);
        ++first;
    }
    position = saturate_to_int32(position + 7 * rows);
}

} // namespace

int GetNPCD(const NPCType& definition, int word) {
    // Encodes the whole definition to pick out one word, so the numbering follows
    // definition_layout. The fastest speed reads as 10 here, not as the stored 3.
    const std::vector<int> words = encode_record(definition_layout, definition, npc_word::count);
    if (valid_index(words, word))
        return words[word];
    debug("Attempt to read NPC data out-of-range. offset={}", word);
    return 0;
}

void SetNPCD(NPCType& definition, int word, int value) {
    // Changes one word of an encoded copy and decodes that over the definition. The sprite is not
    // in the layout, so it stays as it was even when the picture or palette changes.
    std::vector<int> words = encode_record(definition_layout, definition, npc_word::count);
    if (!valid_index(words, word)) {
        debug("Attempt to write NPC data out-of-range. offset={} value={}", word, value);
        return;
    }
    words[word] = value;
    RecordFields fields = RecordFields::reader(words);
    definition_layout(fields, definition);
}

void CleanNPCDefinition(NPCType& definition) {
    definition = {};
}

void CleanNPCDefs(std::span<NPCType> definitions) {
    for (NPCType& definition : definitions)
        CleanNPCDefinition(definition);
}

std::vector<NPCType> LoadNPCDefs(std::string_view file) {
    std::vector<NPCType> definitions;
    const int words = stored_words(RecordKind::npc_definition);
    if (words == 0)
        return definitions;
    File lump(file, FileMode::read);
    // The division drops an incomplete record at the end. A lump shorter than its header gives 0
    // or less, and nothing is read.
    std::int64_t count = (lump.size() - bsave_header_size) / getbinsize(RecordKind::npc_definition);
    if (count > most_npc_definitions) {
        debug("{} is damaged: {} NPC definitions; only the first {} are read", file, count,
              most_npc_definitions);
        count = most_npc_definitions;
    }
    for (std::int64_t i = 0; i < count; ++i)
        definitions.push_back(
            definition_from_record(read_words_at(lump, bsave_header_size + 2 * words * i, words)));
    return definitions;
}

bool SaveNPCDefs(std::string_view file, std::span<const NPCType> definitions) {
    // The header is left as zeros; LoadNPCDefs skips it by size without looking at it.
    std::string content(bsave_header_size, '\0');
    for (const NPCType& definition : definitions)
        content += encode_words(record_from_definition(definition));
    return write_whole_file(file, content);
}

int LoadNPCD(std::string_view file, std::span<NPCType> table) {
    if (size_of(table) != max_npc_definitions) {
        fatal_error(fmt::format("Programmer error! LoadNPCD: dat() length {}", size_of(table) - 1));
        return 0;
    }
    // Old sprites are dropped from the whole table, but entries past the returned count otherwise
    // keep their earlier values, so callers must go by the count.
    for (NPCType& definition : table)
        definition.sprite = {};
    const std::vector<NPCType> loaded = LoadNPCDefs(file);
    const int count = min_int(size_of(loaded), max_npc_definitions);
    std::copy_n(loaded.begin(), count, table.begin());
    return count;
}

bool SaveNPCD(std::string_view file, std::span<const NPCType> table, int count) {
    // The span needs a count within the table, so one outside it is clamped: -1 saves nothing but
    // the header.
    return SaveNPCDefs(file, table.first(clamp_int(count, 0, size_of(table))));
}

void CleanNPCInst(NPCInst& instance) {
    // Built from the old values before the assignment, so these four survive while id becomes 0
    // and the slot is free.
    instance = {.ignore_walls = instance.ignore_walls,
                .not_obstruction = instance.not_obstruction,
                .suspend_use = instance.suspend_use,
                .suspend_move = instance.suspend_move};
}

void CleanNPCL(std::span<NPCInst> instances, int count) {
    // A negative count other than all_instances cleans nothing.
    if (count != all_instances)
        instances = instances.first(clamp_int(count, 0, size_of(instances)));
    for (NPCInst& instance : instances)
        CleanNPCInst(instance);
}

void LoadNPCL(std::string_view file, std::span<NPCInst> instances) {
    const StartingPlaces places =
        decode_record(starting_places_layout, read_words_at(file, bsave_header_size, starting_places_words));
    // Also empties instances past npc_instance_count, which the lump does not reach, and ends a
    // walk under way, since xgo and ygo are not in the lump.
    CleanNPCL(instances);
    for (int i = 0; i < min_int(size_of(instances), npc_instance_count); ++i) {
        instances[i].x = places[i].column * tile_size;
        // Stored row 1 is y 0. A place of zeros gives id 0, a free slot, with y one tile above the
        // map.
        instances[i].y = (places[i].row_plus_one - 1) * tile_size;
        instances[i].id = places[i].id;
        instances[i].dir = places[i].dir;
        instances[i].frame = places[i].frame;
    }
}

bool SaveNPCL(std::string_view file, std::span<const NPCInst> instances) {
    StartingPlaces places{};
    for (int i = 0; i < min_int(size_of(instances), npc_instance_count); ++i) {
        const NPCInst& instance = instances[i];
        // The tile added to y is the one that LoadNPCL takes off again: with tiles of 20 pixels, a
        // y of 40 makes 60 and is stored as 3.
        places[i] = {.column = nearest_tile(instance.x),
                     .row_plus_one = nearest_tile(wrapping_add(instance.y, tile_size)),
                     .id = instance.id,
                     .dir = instance.dir,
                     .frame = instance.frame};
    }
    return write_words_at(file, bsave_header_size,
                          encode_record(starting_places_layout, places, starting_places_words));
}

void DeserNPCL(std::span<NPCInst> instances, int& position, std::span<const int> buffer, int count,
               int x_offset, int y_offset) {
    // Cleans the slots past `count` too, which then stay free.
    CleanNPCL(instances);
    old_save_layout(RecordFields::reader(buffer), instances, position, count, x_offset, y_offset);
}

void SerNPCL(std::span<const NPCInst> instances, int& position, std::span<int> buffer, int count,
             int x_offset, int y_offset) {
    // The shared layout takes instances that it could write to, so it is given copies.
    std::vector<NPCInst> copies(instances.begin(), instances.end());
    old_save_layout(RecordFields::writer(buffer), copies, position, count, x_offset, y_offset);
}
