// The file that holds the tile layers of a map, or its pass map, or its formation map.
#pragma once

#include "graphics/tile_map.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// In tiles.
constexpr int min_map_width = 16;
constexpr int min_map_height = 10;
constexpr int max_map_side = 32678;

// The bytes before the first layer.
constexpr int tile_map_header_size = 11;

struct TilemapInfo {
    int wide = 0;
    int high = 0;
    int layers = 0;

    bool operator==(const TilemapInfo&) const = default;
};

// Nothing unless the file has a valid size and at least one whole layer.
std::optional<TilemapInfo> GetTilemapInfo(std::string_view file);

// The loaders refuse nothing: they clamp the size and give at least one layer, with zeros for the tiles
// that the file lacks.
TileMap LoadTilemap(std::string_view file);
std::vector<TileMap> LoadTilemaps(std::string_view file);

bool SaveTilemap(const TileMap& layer, std::string_view file);
bool SaveTilemaps(std::span<const TileMap> layers, std::string_view file);

// Layers of zeros.
void CleanTilemap(TileMap& layer, int wide, int high, int layernum = 0);
void CleanTilemaps(std::vector<TileMap>& layers, int wide, int high, int count);

// These free the tiles and keep the size.
void UnloadTilemap(TileMap& layer);
void UnloadTilemaps(std::span<TileMap> layers);
