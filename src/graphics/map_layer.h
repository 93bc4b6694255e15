// Tilesets with their animations, and the drawing of one layer of a map.
#pragma once

#include "graphics/frame.h"
#include "graphics/tile_map.h"

#include <array>

constexpr int tileset_columns = 16;
constexpr int tileset_rows = 10;
constexpr int tiles_per_tileset = tileset_columns * tileset_rows;

// The tile numbers above the tileset's own are animated: 48 for each of two patterns.
constexpr int tile_pattern_count = 2;
constexpr int tiles_per_pattern = 48;
constexpr int tile_pattern_steps = 9;

// Any higher code only moves on to the next step.
enum class TileAnimOp { end, up, down, right, left, wait, if_tag };

// Stored as 20 words, in this order.
struct TileAnimPattern {
    int first_tile = 0;
    int stop_condition = 0; // a tag condition
    std::array<TileAnimOp, tile_pattern_steps> ops{};
    std::array<int, tile_pattern_steps> arguments{};
};

struct TileAnimState {
    int offset = 0; // in tiles
    int step = 0;
    int wait = 0; // ticks
};

using TileAnimPatterns = std::array<TileAnimPattern, tile_pattern_count>;
using TileAnimStates = std::array<TileAnimState, tile_pattern_count>;

struct TilesetData {
    int number = 0;
    FrameRef tiles = {}; // from tileset_fetch()
    TileAnimStates states{};
    TileAnimPatterns patterns{};
};

// Which tiles to draw, going by the overhead bit of the pass map. Files and scripts know these numbers.
enum class OverheadMode { all_tiles = 0, without_overhead = 1, only_overhead = 2 };

constexpr int no_tile = -1;

// Sets the tile that layer 0 shows beyond the edge of the map; wrap_map_edge repeats the map instead.
constexpr int wrap_map_edge = -1;
void setmapwrap(int edge_tile);

// The tileset tiles at which the two patterns stand, for drawing without a TilesetData.
void setmapanimoffsets(int offset0, int offset1);

// The tileset tile that a layer's tile number shows at present.
int animated_tile(int tile, const TilesetData& tileset);

// The tile number to draw at a cell, or no_tile.
int maplayer_readtile(const TileMap& map, int x, int y, OverheadMode mode = OverheadMode::all_tiles,
                      const TileMap* pass = nullptr);

struct LayerOptions {
    bool transparent = false;
    OverheadMode overhead = OverheadMode::all_tiles;
    const TileMap* pass = nullptr;
    bool animated = true;
};

// The rows of a page to draw into.
struct PageBand {
    static constexpr int page_height = -1;

    int top = 0;
    int height = page_height;
};

// x, y is the map pixel that appears at the top left corner. Drawing on a page neither heeds nor keeps the
// clip rectangle. A null tileset draws nothing.
void maplayer_draw(const TileMap& map, int x, int y, const TilesetData* tileset, int page,
                   LayerOptions options = {}, PageBand band = {});
void maplayer_draw_ex(const TileMap& map, int x, int y, const Frame* tiles, int page,
                      LayerOptions options = {}, PageBand band = {});
void maplayer_draw_frame(const TileMap& map, int x, int y, const Frame* tiles, Frame& destination,
                         LayerOptions options = {});
