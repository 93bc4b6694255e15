// Where a slice lies on the screen. Positions wrap in 32 bits, and halves are truncated toward zero.
#pragma once

#include "graphics/slices/slice.h"

// The box of slices that have no other.
extern const Slice ScreenSlice;

// The slice in whose box this one is placed.
const Slice* GetSliceDrawAttachParent(const Slice* slice);

// The screen position of the point in the box that the slice is aligned to.
int SliceXAlign(const Slice* slice, const Slice& box);
int SliceYAlign(const Slice* slice, const Slice& box);

// The same in the first cell of a grid.
int GridSliceXAlign(const Slice* slice, const Slice& grid, int cell_width);
int GridSliceYAlign(const Slice* slice, const Slice& grid, int cell_height);

// Distances from the slice's top-left corner.
int SliceXAnchor(const Slice* slice);
int SliceYAnchor(const Slice* slice);
int SliceEdgeX(const Slice* slice, SliceEdge edge);
int SliceEdgeY(const Slice* slice, SliceEdge edge);

// Places the slice and the boxes above it anew. A slice placed on the screen itself is left where it was
// last drawn.
void RefreshSliceScreenPos(Slice* slice);

// Changes X and Y so that the slice lies inside the outer one.
void SliceClamp(Slice* outer, Slice* slice);

struct SliceArea {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const SliceArea&) const = default;
};

// The part of the screen that a box gives to its child number `index`: all of it, or a grid's cell, less
// the padding.
SliceArea child_area(const Slice& box, int index);

// These set the child's screen position, and its size if it fills: in the whole box, or in its own cell.
void DefaultChildRefresh(const Slice& box, Slice* child);
void GridChildRefresh(const Slice& grid, Slice* child);

// Whichever suits the box, for a walk that knows the slice to be number `index` among its siblings.
void place_slice_in(const Slice& box, Slice& slice, int index);

// The same in the slice's own box, which is taken as it stands.
void place_slice(Slice& slice);
