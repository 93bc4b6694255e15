// A menu slice and the item slices under it: captions, of which the selected one blinks.
#pragma once

#include "graphics/slices/slice.h"

Slice* NewMenuSlice(Slice* parent, const SliceMenuData& data = {});
SliceMenuData* GetMenuSliceData(Slice* slice);

// Its ordinal is its place among the parent's children.
Slice* NewMenuItemSlice(Slice* parent, SliceMenuItemData data = {});
SliceMenuItemData* GetMenuItemSliceData(Slice* slice);

// Fits the width to the caption.
void UpdateMenuItemSlice(Slice* slice);
