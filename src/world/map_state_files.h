// The changeable parts of a map, kept in temporary files until the next game reset. `parts` are map_part
// bits.
#pragma once

#include <string>

// A `map` state is numbered by its map, and a part that it lacks is reloaded from the game. A `slot` state
// is numbered by a script, and a part that it lacks stays as it is.
enum class StateKind { map, slot };

std::string map_state_file_base(int number, StateKind kind);

void savemapstate(int number, int parts, StateKind kind);
void loadmapstate(int number, int parts, StateKind kind);
void deletemapstate(int map, int parts);
void delete_all_map_states();

void savemapstate_gmap(int number, StateKind kind);
void savemapstate_npcl(int number, StateKind kind);
void savemapstate_npcd(int number, StateKind kind);
void savemapstate_tilemap(int number, StateKind kind);
void savemapstate_passmap(int number, StateKind kind);
void savemapstate_zonemap(int number, StateKind kind);

void loadmapstate_gmap(int number, StateKind kind);
void loadmapstate_npcl(int number, StateKind kind);
void loadmapstate_npcd(int number, StateKind kind);
void loadmapstate_tilemap(int number, StateKind kind);
void loadmapstate_passmap(int number, StateKind kind);
void loadmapstate_zonemap(int number, StateKind kind);
