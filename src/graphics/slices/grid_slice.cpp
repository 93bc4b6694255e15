/*
 * Implements slices that divide their area into equal cells. grid_cell() works out a cell from the
 * slice's current size and the counts of columns and rows, so nothing needs updating after a
 * resize. Drawing takes its line spacing from the same function, which keeps the visible lines in
 * step with the cells.
 */
#include "graphics/slices/grid_slice.h"

#include "foundation/numbers.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/slices/slice_checks.h"
#include "graphics/slices/slice_operations.h"
#include "graphics/slices/slice_properties.h"
#include "graphics/ui_colors.h"

#include <cstdint>

namespace {

using Data = SliceGridData;

// Whether one of `count` cells, laid end to end, starts this far from the first.
bool cell_starts_at(std::int64_t distance, int cell_length, int count) {
    if (cell_length == 0)
        return distance == 0;
    return distance % cell_length == 0 && distance / cell_length >= 0 && distance / cell_length < count;
}

// Saving and loading share this list, so the names and fields cannot drift apart.
void grid_properties(auto& data, const auto& property) {
    property("cols", data.cols);
    property("rows", data.rows);
    property("show", data.show);
}

void DrawGridSlice(Slice& slice, int x, int y, int page) {
    const auto& data = std::get<Data>(slice.SliceData);
    Frame* frame = page_frame(page);
    if (!data.show || !frame)
        return;
    const int color = ui_colors[ui_color::text];
    frame_outlinebox(*frame, x, y, slice.Width, slice.Height, color);

    // Going by the page's rows and columns bounds the work, however many cells a script asks for.
    const SliceArea cell = grid_cell(slice, data, 0);
    for (int row = 0; row < frame->h; ++row) {
        // The subtraction is done in 64 bits because y can lie anywhere in the range of int.
        if (cell_starts_at(std::int64_t{row} - y, cell.height, data.rows))
            rectangle(frame, x, row, cell.width * data.cols, 1, color);
    }
    for (int column = 0; column < frame->w; ++column) {
        if (cell_starts_at(std::int64_t{column} - x, cell.width, data.cols))
            rectangle(frame, column, y, 1, cell.height * data.rows, color);
    }
}

void CloneGridSlice(const Slice& source, Slice& copy) {
    copy.SliceData = source.SliceData;
}

void SaveGridSlice(const Slice& slice, Reload::Node* node) {
    grid_properties(std::get<Data>(slice.SliceData), PropertyWriter{node});
}

void LoadGridSlice(Slice& slice, Reload::Node* node) {
    auto& data = std::get<Data>(slice.SliceData);
    grid_properties(data, PropertyReader{node});
    // A file may hold counts of 0 or less, which are raised to one cell.
    data.cols = max_int(data.cols, 1);
    data.rows = max_int(data.rows, 1);
}

} // namespace

const SliceOperations grid_slice_operations{
    .Draw = DrawGridSlice, .Clone = CloneGridSlice, .Save = SaveGridSlice, .Load = LoadGridSlice};

Slice* NewGridSlice(Slice* parent, const SliceGridData& data) {
    return new_typed_slice(parent, SliceKind::grid, Data{.show = data.show});
}

void ChangeGridSlice(Slice* slice, int rows, int cols) {
    auto* data = checked_slice_data<Data>(slice, "ChangeGridSlice", "a grid");
    if (data && rows > 0)
        data->rows = rows;
    if (data && cols > 0)
        data->cols = cols;
}

SliceGridData* GetGridSliceData(Slice* slice) {
    return given_slice_data<Data>(slice, "GetGridSliceData");
}

// Division drops the remainder: a width of 100 in 3 columns gives cells of 33 and leaves one pixel
// over. Child 4 is then in column 1 of row 1, at x 33. The row is not limited by data.rows, which
// puts surplus children below the grid.
SliceArea grid_cell(const Slice& grid, const SliceGridData& data, int index) {
    const int cols = max_int(data.cols, 1);
    const int width = grid.Width / cols;
    const int height = grid.Height / max_int(data.rows, 1);
    return {.x = width * (index % cols),
            .y = wrapping_mul(height, index / cols),
            .width = width,
            .height = height};
}
