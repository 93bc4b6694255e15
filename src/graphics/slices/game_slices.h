// The tree of a running game. Scripts can free parts of it, so any of these may be null.
#pragma once

#include "graphics/slices/slice.h"
#include "graphics/slices/slice_names.h"

#include <array>

extern SliceRef SliceTreeRoot;

// The children of the root, from back to front.
extern SliceRef MapRootSlice;
extern SliceRef ScriptLayerSlice;
extern SliceRef TextBoxLayerSlice;
extern SliceRef StringLayerSlice;

extern std::array<SliceRef, max_map_layers> MapLayerSlices;

// Replaces the tree, if there is one.
void SetupGameSlices();

// Tracing lists the deleted slices in the log.
void DestroyGameSlices(bool trace = false);

Slice* LookupSlice(int code);

// The script layer, or the root once a script has freed that, so that every slice still ends with the game.
Slice* parent_of_new_script_slices();
