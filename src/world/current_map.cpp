/*
 * Defines the shared state of the loaded map. Before the first map entry, the header holds its
 * full length of zeros and the map counts as one tile.
 */
#include "world/current_map.h"

int current_map = 0;
std::optional<int> last_map;
bool keep_vehicle = false;
std::string current_map_name;
int map_name_ticks = 0;
std::vector<int> gmap(map_header_words);
std::vector<TileMap> map_layers;
TileMap pass_map;
ZoneMap zone_map;
int map_wide = 1;
int map_high = 1;
