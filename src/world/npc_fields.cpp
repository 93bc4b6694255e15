/*
 * Checks each offset before it reaches the record accessors; a write with a bad offset is logged
 * and leaves the definition as it was.
 */
#include "world/npc_fields.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "gamedata/npc_records.h"

namespace {

bool check_offset(std::string_view caller, int offset) {
    const bool valid = in_range_int(offset, 0, npc_word::count - 1);
    // The caller's name shows in the log which access failed.
    if (!valid)
        debug("{}: {} is an invalid integer offset", caller, offset);
    return valid;
}

} // namespace

int read_npc_int(const NPCType& definition, int offset) {
    return check_offset("read_npc_int", offset) ? GetNPCD(definition, offset) : 0;
}

void write_npc_int(NPCType& definition, int offset, int value) {
    if (check_offset("write_npc_int", offset))
        SetNPCD(definition, offset, value);
}
