// The tileset of each map layer, and the small programs that animate its tiles.
#pragma once

#include "graphics/map_layer.h"
#include "graphics/tile_map.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

// Each layer has a record of its own, even where layers share a tileset. The layer slices point at these
// records, so refresh_layer_tilesets() must follow any loading or freeing.
using LayerTilesets = std::array<std::optional<TilesetData>, max_map_layers>;
extern LayerTilesets layer_tilesets;

// One tick.
void animate_tileset(TileAnimStates& states, const TileAnimPatterns& patterns);
void animate_tilesets(LayerTilesets& slots);

// The word of a map header that holds the layer's tileset + 1, or 0 for the map's default tileset.
int layer_tileset_index(int layer);

// In step, a layer takes over the animation of the first other layer that has the same tileset.
enum class TileAnimStart { restart, in_step };

void load_layer_tileset(LayerTilesets& slots, int layer, int tileset, TileAnimStart start);
void load_map_tilesets(LayerTilesets& slots, std::span<const int> map_header, TileAnimStart start);
void free_map_tilesets(LayerTilesets& slots);

// By layer, and null for a layer without one.
std::vector<const TilesetData*> tileset_pointers(const LayerTilesets& slots);

void dump_layer_tilesets(const LayerTilesets& slots);
