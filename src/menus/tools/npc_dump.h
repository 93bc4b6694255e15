// A listing of the map's NPCs, for whoever is hunting a fault.
#pragma once

// Writes the definitions, and the instances in use, to the debug log.
void dump_npcs();
