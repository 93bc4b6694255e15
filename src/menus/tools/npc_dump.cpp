/*
 * Logs every NPC type, then the instance slots that are in use.
 */
#include "menus/tools/npc_dump.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "world/npc_movement.h"

void dump_npcs() {
    debug("NPC types:");
    for (int id = 0; id < size_of(npc_types); ++id)
        debug(" ID {}: pic={} pal={}", id, npc_types[id].picture, npc_types[id].palette);

    debug("NPC instances:");
    for (int slot = 0; slot < npc_instance_count; ++slot) {
        // An id of 0 marks a free slot. Others hold the type plus one, negated when hidden: -4 is
        // hidden type 3.
        if (const NPCInst& npc = npc_instances[slot]; npc.id != 0)
            debug(" {}: ID={}{} x={} y={}", slot, wrapping_abs(npc.id) - 1, npc.id < 0 ? " (hidden)" : "",
                  npc.x, npc.y);
    }
}
