// Making a map the running one, and reloading its parts from the game's data.
#pragma once

// After a battle the NPCs stay as they are; after a load the party stays where the save put it.
enum class MapEntry { plain, after_battle, after_load };

// Enters current_map, with the leader where hero_x and hero_y have it.
void enter_map(MapEntry entry = MapEntry::plain);

// The parts of a map, as the bits that scripts pass.
namespace map_part {
constexpr int header = 1;
constexpr int npc_instances = 2;
constexpr int npc_definitions = 4;
constexpr int tiles = 8;
constexpr int pass = 16;
constexpr int zones = 32;
} // namespace map_part

void reload_map_data(int map);
void reload_npc_locations(int map);
void reload_npc_definitions(int map);
void reload_tile_map(int map);
void reload_pass_map(int map);
void reload_zone_map(int map);
void reload_map_parts(int map, int parts);

// The party's sprites, and those of every NPC definition.
void reload_walkabout_sprites();

// Frees every instance slot, and takes back what scripts have allowed or forbidden it.
void clear_npc_instances();

// These bring the rest of the world into line with a replaced gmap, npc_types or map_layers.
void adopt_map_header();
void adopt_npc_definitions();
void adopt_tile_layers();

// Tells the map drawer what gmap wants beyond the map's edge.
void apply_map_edge_mode();

// Frees the running map when its game is left.
void unload_map();
