// Slices that draw a box, in plain colours or in one of the game's box styles.
#pragma once

#include "graphics/slices/slice.h"

#include <optional>

// What is left out, or lies below its range, stays as it is. A colour or a border drops the style, unless
// a style is given with it.
struct RectangleChanges {
    std::optional<int> style{};
    std::optional<int> bgcol{};
    std::optional<int> fgcol{};
    std::optional<int> border{};
    std::optional<BoxFill> translucent{};
    std::optional<int> fuzzfactor{};
};

// The style, the border and the fuzz always start at their defaults.
Slice* NewRectangleSlice(Slice* parent, const SliceRectangleData& data = {});

void ChangeRectangleSlice(Slice* slice, const RectangleChanges& changes);
void UpdateRectangleSliceStyle(SliceRectangleData& data);
SliceRectangleData* GetRectangleSliceData(Slice* slice);
