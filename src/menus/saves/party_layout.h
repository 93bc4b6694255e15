// The "party" section of the save document.
#pragma once

#include "menus/saves/save_node.h"
#include "menus/saves/save_summary.h"

void party_layout(SaveNode party);

// Reads the heroes without touching the running game's.
PerPartySlot<SavedHero> read_saved_heroes(SaveNode party);
