/*
 * Translates the numbers by which scripts name NPCs into instance slots. Negative numbers go
 * straight to a slot, others are searched for among the visible instances. resolve_npc_ref()
 * reports a script error when there is no NPC, whereas the other lookups stay silent.
 */
#include "script/npc_references.h"

#include "foundation/numbers.h"
#include "script/errors.h"
#include "world/npc_movement.h"

#include <fmt/format.h>

namespace {

// Undoes npc_slot_reference(): -1 is slot 0 and -5 is slot 4. A definition number yields a
// negative slot, which fails the range check.
constexpr int referenced_slot(int reference) {
    return -1 - reference;
}

std::optional<int> find_visible_copy(int definition, int copy) {
    int copies = 0;
    for (int slot = 0; slot < npc_instance_count; ++slot) {
        const int id = npc_instances[slot].id;
        // An instance stores its definition number plus one, so 0 marks a free slot, and negative
        // ids are passed over. Only matches advance the count: with ids 3, 0, -3, 3, copy 1 of
        // definition 2 is in slot 3.
        if (id > 0 && id - 1 == definition && copies++ == copy)
            return slot;
    }
    return std::nullopt;
}

} // namespace

bool is_npc_slot_reference(int reference) {
    return valid_index(npc_slots(), referenced_slot(reference));
}

bool is_npc_definition(int number) {
    return valid_index(npc_types, number);
}

std::optional<int> npc_ref_to_instance(int reference, int copy) {
    if (is_npc_slot_reference(reference))
        return referenced_slot(reference);
    return is_npc_definition(reference) ? find_visible_copy(reference, copy) : std::nullopt;
}

NPCInst* referenced_npc(int reference) {
    const std::optional<int> slot = npc_ref_to_instance(reference);
    return slot ? &npc_instances[*slot] : nullptr;
}

std::optional<int> resolve_npc_ref(int reference, int level) {
    if (reference >= 0) {
        const std::optional<int> slot = find_visible_copy(reference, 0);
        if (!slot)
            command_error(fmt::format("invalid npc reference; no NPCs of ID {} exist", reference), level);
        return slot;
    }
    // Stricter than npc_ref_to_instance(), which accepts a free slot.
    if (is_npc_slot_reference(reference) && npc_instances[referenced_slot(reference)].id != 0)
        return referenced_slot(reference);
    command_error(fmt::format("invalid npc reference {} (maybe the NPC was deleted?)", reference), level);
    return std::nullopt;
}
