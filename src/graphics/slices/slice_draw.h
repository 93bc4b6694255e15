// Drawing a tree of slices.
#pragma once

#include "graphics/slices/slice.h"

// Places and draws a visible slice and its subtree. The box above it is taken as it stands: after moving
// that, call RefreshSliceScreenPos() on it first.
void DrawSlice(Slice* slice, int page);
