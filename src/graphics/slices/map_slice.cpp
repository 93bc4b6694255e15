/*
 * Draws a map layer as a slice and changes what it shows. Nothing appears until the slice has both
 * tiles and a tileset, which arrive through separate calls in either order.
 */
#include "graphics/slices/map_slice.h"

#include "foundation/numbers.h"
#include "graphics/slices/slice_checks.h"
#include "graphics/slices/slice_operations.h"

namespace {

using Data = SliceMapData;

void DrawMapSlice(Slice& slice, int x, int y, int page) {
    const auto& data = std::get<Data>(slice.SliceData);
    if (data.tiles && data.tileset)
        maplayer_draw(*data.tiles, wrapping_neg(x), wrapping_neg(y), data.tileset, page,
                      {.transparent = data.transparent, .overhead = data.overlay, .pass = data.pass});
}

} // namespace

const SliceOperations map_slice_operations{.Draw = DrawMapSlice};

Slice* NewMapSlice(Slice* parent, const SliceMapData& data) {
    return new_typed_slice(parent, SliceKind::map, data);
}

void ChangeMapSlice(Slice* slice, const MapChanges& changes) {
    auto* data = checked_slice_data<Data>(slice, "ChangeMapSlice", "a map");
    if (!data)
        return;
    // A layer replaces tiles and pass together, so a null pass clears the old one. The size is
    // taken now and does not follow a TileMap that is resized later.
    if (changes.layer) {
        data->tiles = changes.layer->tiles;
        data->pass = changes.layer->pass;
        slice->Width = data->tiles ? data->tiles->wide * tile_size : 0;
        slice->Height = data->tiles ? data->tiles->high * tile_size : 0;
    }
    data->transparent = changes.transparent.value_or(data->transparent);
    data->overlay = changes.overlay.value_or(data->overlay);
}

void ChangeMapSliceTileset(Slice* slice, const TilesetData* tileset) {
    if (auto* data = checked_slice_data<Data>(slice, "ChangeMapSliceTileset", "a map"))
        data->tileset = tileset;
}

SliceMapData* GetMapSliceData(Slice* slice) {
    return given_slice_data<Data>(slice, "GetMapSliceData");
}
