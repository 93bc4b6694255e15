// The fields of an NPC definition by their offsets, which are npc_word numbers. A bad offset is logged, and
// reads as 0.
#pragma once

struct NPCType;

int read_npc_int(const NPCType& definition, int offset);
void write_npc_int(NPCType& definition, int offset, int value);
