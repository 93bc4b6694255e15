/*
 * Turns arrays of doors and links into files of two-byte words and back, with one layout function
 * for each kind serving both directions. Doors of several maps share a file, where each map's
 * block is read and rewritten at its own offset. Links have a file to themselves, which is
 * replaced as a whole.
 */
#include "gamedata/doors.h"

#include "foundation/binary_file.h"
#include "foundation/bsave.h"
#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/records.h"
#include "gamedata/record_fields.h"

namespace {

constexpr int doors_words = 3 * doors_per_map;
constexpr int links_words = 5 * door_links_per_map;

// The words are grouped by field, not by door: door 5 has its x in word 5, its y in word 105 and
// its bits in word 205.
void doors_layout(RecordFields& fields, Doors& doors) {
    fields.column(0, doors, &Door::x);
    fields.column(doors_per_map, doors, &Door::y);
    fields.column(2 * doors_per_map, doors, &Door::bits);
}

void links_layout(RecordFields& fields, DoorLinks& links) {
    fields.column(0, links, &DoorLink::source);
    fields.column(door_links_per_map, links, &DoorLink::dest);
    fields.column(2 * door_links_per_map, links, &DoorLink::destmap);
    fields.column(3 * door_links_per_map, links, &DoorLink::tag1);
    fields.column(4 * door_links_per_map, links, &DoorLink::tag2);
}

// Each map takes 600 bytes and no header comes first, so map 2 starts at byte 1200.
std::int64_t doors_offset(int map) {
    return std::int64_t{map} * 2 * doors_words;
}

} // namespace

std::optional<Doors> LoadDoors(std::string_view file, int map) {
    File lump(file, FileMode::read);
    if (!lump)
        return std::nullopt;
    return decode_record(doors_layout, read_words_at(lump, doors_offset(map), doors_words));
}

bool SaveDoors(std::string_view file, const Doors& doors, int map) {
    return write_words_at(file, doors_offset(map), encode_record(doors_layout, doors, doors_words));
}

void CleanDoors(Doors& doors) {
    doors.fill({});
}

std::optional<DoorLinks> LoadDoorLinks(std::string_view file) {
    File lump(file, FileMode::read);
    if (!lump) {
        debug("couldn't load {}", file);
        return std::nullopt;
    }
    return decode_record(links_layout, read_words_at(lump, bsave_header_size, links_words));
}

bool SaveDoorLinks(std::string_view file, const DoorLinks& links, LinkHeader header) {
    const std::string columns = encode_words(encode_record(links_layout, links, links_words));
    return write_whole_file(file,
                            header == LinkHeader::with ? bsave_header(size_of(columns)) + columns : columns);
}

// A blank link has -1 as its source, because 0 would name the first door.
void CleanDoorLinks(DoorLinks& links) {
    links.fill({});
}
