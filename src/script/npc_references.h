// How scripts name NPCs: by a definition number, or by a negative number that stands for an instance slot.
#pragma once

#include <optional>

struct NPCInst;

constexpr int npc_slot_reference(int slot) {
    return -1 - slot;
}

bool is_npc_slot_reference(int reference);
// Whether the current map has a definition of that number.
bool is_npc_definition(int number);

// An instance slot. A slot reference gives its slot even when that is free; a definition gives its visible
// copy of that number, counted in slot order.
std::optional<int> npc_ref_to_instance(int reference, int copy = 0);

// The instance of the first copy, or null.
NPCInst* referenced_npc(int reference);

// The slot of the first copy, except that a free slot is no NPC, and that no NPC is a script error.
std::optional<int> resolve_npc_ref(int reference, int level);
