// Slices that draw one layer of a map. The layer starts at the slice's corner but covers the whole page.
#pragma once

#include "graphics/slices/slice.h"

#include <optional>

struct MapSliceLayer {
    const TileMap* tiles = nullptr; // Null draws nothing.
    const TileMap* pass = nullptr;
};

// What is left out stays as it is. A layer also gives the slice its size.
struct MapChanges {
    std::optional<MapSliceLayer> layer{};
    std::optional<bool> transparent{};
    std::optional<OverheadMode> overlay{};
};

Slice* NewMapSlice(Slice* parent, const SliceMapData& data = {});
void ChangeMapSlice(Slice* slice, const MapChanges& changes);
void ChangeMapSliceTileset(Slice* slice, const TilesetData* tileset);
SliceMapData* GetMapSliceData(Slice* slice);
