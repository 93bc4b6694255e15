// The three-column grid in which screens lay out the inventory, and the cursor that moves over it.
#pragma once

constexpr int grid_columns = 3;
constexpr int grid_rows_shown = 21;
constexpr int grid_cells_shown = grid_columns * grid_rows_shown;

// Cells are inventory slots; a row of commands above them has negative numbers.
struct ItemGrid {
    int first = 0;
    int last = 0;
    int cursor = first;
    int top = first; // the first cell shown
};

// The cell to the left (-1) or right (1), wrapping round within the row.
int beside_in_row(int cell, int direction);

// Both act on this tick's keys, with the cursor sound.
void grid_arrow_keys(ItemGrid& grid);
void grid_page_keys(ItemGrid& grid);

int last_cell_shown(const ItemGrid& grid);
int grid_cell_x(int cell);
int grid_cell_y(const ItemGrid& grid, int cell);
