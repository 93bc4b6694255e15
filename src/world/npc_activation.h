// Using NPCs, and deciding by tags which of them are on the map.
#pragma once

enum class NpcUse { use_key, touch, script };

// The slot of the NPC that the use key would reach, or no_npc. One that is just leaving that tile turns back.
int npc_ahead_of_leader();

// Does nothing for a slot that holds no NPC.
void activate_npc(NpcUse use, int slot);

// Visibility follows the tags only when this is called.
void update_npc_visibility();
