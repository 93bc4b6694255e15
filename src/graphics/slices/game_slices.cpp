/*
 * Builds, searches and frees the slice tree of a running game. SetupGameSlices() removes the old
 * tree, then creates the root and its layers; their order of creation is their order from back to
 * front, so it matters.
 */
#include "graphics/slices/game_slices.h"

#include "graphics/slices/slice_layout.h"
#include "graphics/slices/slice_tree.h"

SliceRef SliceTreeRoot;
SliceRef MapRootSlice;
SliceRef ScriptLayerSlice;
SliceRef TextBoxLayerSlice;
SliceRef StringLayerSlice;
std::array<SliceRef, max_map_layers> MapLayerSlices;

namespace {

Slice* new_screen_layer(int lookup) {
    Slice* layer = NewSliceByType(SliceKind::special, SliceTreeRoot, lookup);
    layer->Fill = true;
    RefreshSliceScreenPos(layer);
    return layer;
}

} // namespace

void SetupGameSlices() {
    DestroyGameSlices();
    SliceTreeRoot = NewSliceByType(SliceKind::root);
    MapRootSlice = NewSliceByType(SliceKind::container, SliceTreeRoot, slice_lookup::map_root);
    // Every map layer gets its slice up front, so an index into MapLayerSlices matches its lookup
    // code.
    for (int layer = 0; layer < max_map_layers; ++layer)
        MapLayerSlices[layer] = NewSliceByType(SliceKind::map, MapRootSlice, slice_lookup::map_layer(layer));
    ScriptLayerSlice = new_screen_layer(slice_lookup::script_layer);
    TextBoxLayerSlice = new_screen_layer(slice_lookup::textbox_layer);
    StringLayerSlice = NewSliceByType(SliceKind::special, SliceTreeRoot, slice_lookup::string_layer);
}

void DestroyGameSlices(bool trace) {
    DeleteSlice(SliceTreeRoot, trace ? 1 : 0);
}

Slice* LookupSlice(int code) {
    return LookupSliceFrom(code, SliceTreeRoot);
}

// Null if there is no tree at all.
Slice* parent_of_new_script_slices() {
    return ScriptLayerSlice ? ScriptLayerSlice : SliceTreeRoot;
}
