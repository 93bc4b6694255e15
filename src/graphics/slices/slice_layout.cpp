/*
 * Works out where slices stand on the screen from their alignment, anchor, offset and padding. A
 * slice is placed in a cell of its box, and the box's own screen position and size must be up to
 * date first; RefreshSliceScreenPos sees to that by placing the boxes from the outside in. Sums
 * are made in 64 bits or with wrapping helpers, because scripts can store any number in the
 * fields.
 */
#include "graphics/slices/slice_layout.h"

#include "foundation/numbers.h"
#include "graphics/pages.h"
#include "graphics/slices/grid_slice.h"
#include "graphics/slices/slice_checks.h"
#include "graphics/slices/slice_tree.h"

#include <cstdint>
#include <vector>

// An unpadded box at 0, 0, so that slices without a box of their own need no separate layout code.
const Slice ScreenSlice = [] {
    Slice screen;
    screen.Width = screen_width;
    screen.Height = screen_height;
    return screen;
}();

namespace {

// Null stands for the screen.
Slice* box_of(const Slice& slice) {
    if (slice.AttachMode != SliceAttachment::slice)
        return nullptr;
    // A SliceRef reads null once its slice is deleted, so an attached slice then falls back to its
    // parent.
    return slice.AttachSlice ? slice.AttachSlice.get() : slice.Parent;
}

int edge_offset(SliceEdge edge, int length) {
    // Half of an odd length is cut towards zero, so the centre of 5 is 2. An unknown edge counts
    // as the left or top one.
    return edge == SliceEdge::center ? length / 2 : edge == SliceEdge::right ? length : 0;
}

// An alignment that names no edge counts from the screen's corner.
int aligned_point(SliceEdge edge, int start, int length) {
    const bool known = edge >= SliceEdge::left && edge <= SliceEdge::right;
    // From a start of 20 with a length of 100, the centre is 70. An unknown edge gives 0, not 20.
    return known ? wrapping_add(start, edge_offset(edge, length)) : 0;
}

// Any box but a grid is a single cell. Cells are measured from the box's corner.
SliceArea cell_of(const Slice& box, int index) {
    const auto* grid = slice_data<SliceGridData>(&box);
    return grid ? grid_cell(box, *grid, index) : SliceArea{.width = box.Width, .height = box.Height};
}

// The padded area on the screen of a cell of this size in the box's corner.
SliceArea padded(const Slice& box, int width, int height) {
    // A box at 10 with paddings of 4 and 6 and a cell width of 100 gives x = 14 and a width of 90.
    // Padding larger than the cell makes the size negative. A cell's own offset is left for the
    // caller to add.
    return {.x = wrapping_add(box.ScreenX, box.PaddingLeft),
            .y = wrapping_add(box.ScreenY, box.PaddingTop),
            .width = wrapping_sub(width, wrapping_add(box.PaddingLeft, box.PaddingRight)),
            .height = wrapping_sub(height, wrapping_add(box.PaddingTop, box.PaddingBottom))};
}

void place_in_cell(const Slice& box, Slice& slice, const SliceArea& cell) {
    std::int64_t x = cell.x;
    std::int64_t y = cell.y;
    // Filling ignores X, Y, alignment and anchor, and overwrites the slice's stored size, which
    // does not come back when Fill is turned off.
    if (slice.Fill) {
        const SliceArea area = padded(box, cell.width, cell.height);
        x += area.x;
        y += area.y;
        slice.Width = area.width;
        slice.Height = area.height;
    } else {
        // In an unpadded box of width 100 at 0, a slice of width 20 with X = 5, centred in both
        // alignment and anchor, lands at 0 + 50 + 5 - 10 = 45.
        x = x + GridSliceXAlign(&slice, box, cell.width) + slice.X - SliceXAnchor(&slice);
        y = y + GridSliceYAlign(&slice, box, cell.height) + slice.Y - SliceYAnchor(&slice);
    }
    slice.ScreenX = wrap_to_int32(x);
    slice.ScreenY = wrap_to_int32(y);
}

// The move that brings a stretch inside another. One that is too long keeps to the side that it overran.
int distance_into(std::int64_t start, int length, std::int64_t outer_start, int outer_length) {
    // Against an outer stretch from 0 to 100, a length of 10 at -3 moves by 3, at 95 by -5 and at
    // 50 by 0. A length of 200 at 5 moves by -105, which lines up the right ends.
    if (start < outer_start)
        return wrap_to_int32(outer_start - start);
    return wrap_to_int32(min_int64((outer_start + outer_length) - (start + length), 0));
}

} // namespace

const Slice* GetSliceDrawAttachParent(const Slice* slice) {
    if (!slice_given(slice, "GetSliceDrawAttachParent"))
        return nullptr;
    const Slice* box = box_of(*slice);
    return box ? box : &ScreenSlice;
}

int SliceXAlign(const Slice* slice, const Slice& box) {
    return slice_given(slice, "SliceXAlign") ? GridSliceXAlign(slice, box, box.Width) : 0;
}

int SliceYAlign(const Slice* slice, const Slice& box) {
    return slice_given(slice, "SliceYAlign") ? GridSliceYAlign(slice, box, box.Height) : 0;
}

int GridSliceXAlign(const Slice* slice, const Slice& grid, int cell_width) {
    // The height is irrelevant to x, so 0 is passed. The result is a screen position for a cell in
    // the grid's corner; place_in_cell adds the offset of the actual cell.
    const SliceArea area = padded(grid, cell_width, 0);
    return slice_given(slice, "GridSliceXAlign") ? aligned_point(slice->AlignHoriz, area.x, area.width) : 0;
}

int GridSliceYAlign(const Slice* slice, const Slice& grid, int cell_height) {
    const SliceArea area = padded(grid, 0, cell_height);
    return slice_given(slice, "GridSliceYAlign") ? aligned_point(slice->AlignVert, area.y, area.height) : 0;
}

int SliceXAnchor(const Slice* slice) {
    return slice_given(slice, "SliceXAnchor") ? edge_offset(slice->AnchorHoriz, slice->Width) : 0;
}

int SliceYAnchor(const Slice* slice) {
    return slice_given(slice, "SliceYAnchor") ? edge_offset(slice->AnchorVert, slice->Height) : 0;
}

int SliceEdgeX(const Slice* slice, SliceEdge edge) {
    return slice_given(slice, "SliceEdgeX") ? edge_offset(edge, slice->Width) : 0;
}

int SliceEdgeY(const Slice* slice, SliceEdge edge) {
    return slice_given(slice, "SliceEdgeY") ? edge_offset(edge, slice->Height) : 0;
}

// The padded area of the cell at this index, in screen coordinates. Drawing cuts the children of a
// clipping slice to it.
SliceArea child_area(const Slice& box, int index) {
    const SliceArea cell = cell_of(box, index);
    SliceArea area = padded(box, cell.width, cell.height);
    area.x = wrapping_add(area.x, cell.x);
    area.y = wrapping_add(area.y, cell.y);
    return area;
}

void DefaultChildRefresh(const Slice& box, Slice* child) {
    if (slice_given(child, "DefaultChildRefresh"))
        place_in_cell(box, *child, {.width = box.Width, .height = box.Height});
}

void GridChildRefresh(const Slice& grid, Slice* child) {
    // The index picks the cell. Callers that already count siblings use place_slice_in directly
    // and spare this lookup.
    if (slice_given(child, "GridChildRefresh"))
        place_slice_in(grid, *child, IndexAmongSiblings(child));
}

void place_slice_in(const Slice& box, Slice& slice, int index) {
    place_in_cell(box, slice, cell_of(box, index));
}

void place_slice(Slice& slice) {
    const Slice& box = *GetSliceDrawAttachParent(&slice);
    // The box may be an attached grid that is not the parent. The cell then still follows from the
    // slice's index among its own siblings.
    if (box.SliceType == SliceKind::grid)
        GridChildRefresh(box, &slice);
    else
        DefaultChildRefresh(box, &slice);
}

void RefreshSliceScreenPos(Slice* slice) {
    std::vector<Slice*> inner_to_outer;
    // Collects the slice and the boxes around it, then places them outermost first, since each
    // placement reads its box's position and size. The climb ends at a slice whose box is the
    // screen; that one is not placed, and its position is taken as it stands.
    for (; slice && box_of(*slice); slice = box_of(*slice))
        inner_to_outer.push_back(slice);
    for (; !inner_to_outer.empty(); inner_to_outer.pop_back())
        place_slice(*inner_to_outer.back());
}

void SliceClamp(Slice* outer, Slice* slice) {
    if (!outer || !slice)
        return;
    // A filling slice takes its position from its box and ignores X and Y, so changing them would
    // do nothing.
    if (slice->Fill) {
        report_slice_misuse("SliceClamp cannot move slices with .Fill=ON");
        return;
    }
    RefreshSliceScreenPos(outer);
    RefreshSliceScreenPos(slice);
    // X shifts the screen position one for one, so the distance can be added as it is. The outer
    // box counts in full, without its padding. ScreenX and ScreenY keep their old values until the
    // slice is next placed.
    slice->X =
        wrapping_add(slice->X, distance_into(slice->ScreenX, slice->Width, outer->ScreenX, outer->Width));
    slice->Y =
        wrapping_add(slice->Y, distance_into(slice->ScreenY, slice->Height, outer->ScreenY, outer->Height));
}
