// A whole map scaled down into one picture.
#pragma once

#include "graphics/map_layer.h"

#include <span>

// Asks for the largest zoom at which the map fits the current page.
constexpr int zoom_to_fit = -1;

struct MapPicture {
    FrameRef frame; // empty when there is no map
    int zoom = 1;   // pixels for each tile, 1..20
};

// Each pixel is a random sample of its part of the tile. A layer without a tileset is transparent.
MapPicture map_picture(std::span<const TileMap> layers, std::span<const TilesetData* const> tilesets,
                       int zoom = zoom_to_fit);
MapPicture map_picture_layer(const TileMap& layer, const TilesetData& tileset, int zoom = zoom_to_fit);
