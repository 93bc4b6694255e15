// The map that the party is on. map_entry.h fills all of this.
#pragma once

#include "gamedata/map_header.h"
#include "gamedata/zone_map.h"
#include "graphics/tile_map.h"

#include <optional>
#include <string>
#include <vector>

extern int current_map;

// The map whose state is loaded. It lags behind current_map until that has been entered.
extern std::optional<int> last_map;

// Set by a load, and by a door into the same map: the next map entry lets the ride go on.
extern bool keep_vehicle;

extern std::string current_map_name;
extern int map_name_ticks; // left to show the name

// The header, by gmap_word; never shorter than map_header_words. Scripts write it freely.
extern std::vector<int> gmap;

// Slices point at these, so call adopt_tile_layers() after replacing the layers.
extern std::vector<TileMap> map_layers;
extern TileMap pass_map;
extern ZoneMap zone_map;

// In tiles, and at least 1 even when the map's tiles could not be loaded.
extern int map_wide;
extern int map_high;

inline bool map_wraps() {
    return gmap[gmap_word::edge_mode] == static_cast<int>(EdgeMode::wrap);
}
