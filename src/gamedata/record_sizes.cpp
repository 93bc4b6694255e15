/*
 * Finds record sizes in a table of 16-bit entries in the order of RecordKind, so reordering the
 * enum would change their meaning.
 */
#include "gamedata/record_sizes.h"

#include "foundation/little_endian.h"
#include "foundation/numbers.h"
#include "gamedata/cached_lump.h"

namespace {

CachedLump size_table("binsize.bin");

constexpr int entry_size = 2;

} // namespace

int getbinsize(RecordKind kind) {
    const std::string& table = size_table.content();
    const int offset = entry_size * static_cast<int>(kind);
    // The hero kind is number 10 and needs bytes 20 and 21; a table of 20 bytes gives the old
    // size, 636.
    if (offset < 0 || offset + entry_size > size_of(table))
        return oldbinsize(kind);
    return uint16_at(table, offset);
}

int record_buffer_words(RecordKind kind) {
    return max_int(curbinsize(kind), getbinsize(kind)) / 2;
}

int record_ubound(RecordKind kind) {
    return record_buffer_words(kind) - 1;
}

bool setbinsize(RecordKind kind, int size) {
    std::string entry;
    append_int16(entry, size);
    return size_table.write(entry_size * static_cast<std::size_t>(kind), entry);
}
