// Slices that draw one frame of a sprite, which is loaded when it is first drawn.
#pragma once

#include "graphics/slices/slice.h"

#include <optional>

// What is left out, or lies below its range, stays as it is.
struct SpriteChanges {
    std::optional<int> spritetype{};
    std::optional<int> record{};
    std::optional<int> pal{};
    std::optional<int> frame{};
    std::optional<bool> flipHoriz{};
    std::optional<bool> flipVert{};
};

// It starts with the default palette, and has no size until it is given a sprite type or drawn.
Slice* NewSpriteSlice(Slice* parent, SliceSpriteData data = {});

void ChangeSpriteSlice(Slice* slice, const SpriteChanges& changes);

// Shows a picture that is no sprite record.
void SetSpriteFrame(Slice* slice, FrameRef frame);

SliceSpriteData* GetSpriteSliceData(Slice* slice);
