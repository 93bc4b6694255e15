/*
 * Moves a cursor through a grid of numbered cells and works out where each cell is drawn. The key
 * functions pick a target cell, and move_cursor brings it into range and scrolls the grid to show
 * it.
 */
#include "menus/item_grid.h"

#include "foundation/numbers.h"
#include "graphics/font.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "menus/screen_loop.h"

namespace {

constexpr int grid_left = 20;
constexpr int grid_top = 12;
constexpr int column_width = 96;

int column_of(int cell) {
    // A cell below 0 still gets a proper column: -1 falls in the last one.
    return floor_mod(cell, grid_columns);
}

// A move that overshoots stops in the nearest row, in the same column.
void move_cursor(ItemGrid& grid, int cell) {
    play_cursor_sound();
    while (cell > grid.last)
        cell -= grid_columns;
    while (cell < grid.first)
        cell += grid_columns;
    grid.cursor = cell;
    const int row_start = cell - column_of(cell);
    // These bounds let the cursor's row be anything from the bottom row shown to the top one.
    grid.top = clamp_int(grid.top, row_start + grid_columns - grid_cells_shown, row_start);
}

} // namespace

int beside_in_row(int cell, int direction) {
    // Only the column changes, so moving past an edge comes round in the same row. With three
    // columns, left from cell 3 gives 3 - 0 + 2, or 5.
    return cell - column_of(cell) + column_of(cell + direction);
}

void grid_arrow_keys(ItemGrid& grid) {
    if (pressed(Control::up) && grid.cursor - grid_columns >= grid.first)
        move_cursor(grid, grid.cursor - grid_columns);
    if (pressed(Control::down) && grid.cursor + grid_columns <= grid.last)
        move_cursor(grid, grid.cursor + grid_columns);
    // The last row may be partly filled, so wrapping left there stops at the last cell.
    if (pressed(Control::left))
        move_cursor(grid, min_int(beside_in_row(grid.cursor, -1), grid.last));
    if (pressed(Control::right))
        move_cursor(grid, min_int(beside_in_row(grid.cursor, 1), grid.last));
}

void grid_page_keys(ItemGrid& grid) {
    if (pressed(Key::page_up))
        move_cursor(grid, grid.cursor - grid_cells_shown);
    if (pressed(Key::page_down))
        move_cursor(grid, grid.cursor + grid_cells_shown);
}

int last_cell_shown(const ItemGrid& grid) {
    return min_int(grid.top + grid_cells_shown - 1, grid.last);
}

int grid_cell_x(int cell) {
    return grid_left + column_width * column_of(cell);
}

int grid_cell_y(const ItemGrid& grid, int cell) {
    // Integer division makes every cell of a row share one height, counted from the top row.
    return grid_top + glyph_size * ((cell - grid.top) / grid_columns);
}
