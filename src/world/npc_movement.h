// The NPCs of the current map, and how they walk about.
#pragma once

#include "gamedata/npc_records.h"
#include "world/collision.h"

#include <array>
#include <span>
#include <vector>

constexpr int no_npc = -1;

extern std::vector<NPCType> npc_types;

// The last element is a spare that only the map state files hold.
extern std::array<NPCInst, npc_instance_count + 1> npc_instances;

// All but the spare.
inline std::span<NPCInst> npc_slots() {
    return std::span(npc_instances).first(npc_instance_count);
}

// Null for a free or hidden instance, and for one whose definition the map lacks.
const NPCType* shown_npc_type(const NPCInst& npc);

Walker npc_walker(const NPCInst& npc);
void set_npc_motion(NPCInst& npc, Motion motion);

bool npc_touches_leader(const NPCInst& npc);

// Starts a step if the NPC stands still, may be pushed that way, and would not run into another.
void push_npc(NPCInst& npc, const NPCType& type, Direction direction);

// One tick of every NPC; follows the heroes' movement.
void tick_npcs();

void choose_npc_step(NPCInst& npc, const NPCType& type);
void perform_npc_step(int slot, NPCInst& npc, const NPCType& type);
void turn_blocked_npc(NPCInst& npc, const NPCType& type);
bool outside_zone_at_next_tile(int zone, Walker walker);
