// Slices that lay their children out in cells, row by row. Surplus children go on below the grid; a
// clipping grid cuts each child to its cell and leaves the surplus out.
#pragma once

#include "graphics/slices/slice.h"
#include "graphics/slices/slice_layout.h"

// It always starts with one cell.
Slice* NewGridSlice(Slice* parent, const SliceGridData& data = {});

// A count of 0 or less stays as it is.
void ChangeGridSlice(Slice* slice, int rows, int cols);

SliceGridData* GetGridSliceData(Slice* slice);

// The cell of child number `index`, measured from the grid's corner and not yet padded.
SliceArea grid_cell(const Slice& grid, const SliceGridData& data, int index);
