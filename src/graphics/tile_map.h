// A grid of one byte for each tile: a map layer, a pass map or a formation map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int tile_size = 20; // pixels, each way
constexpr int max_map_layers = 8;

// The bits of a cell of the pass map.
namespace pass_bit {
constexpr int north_wall = 1;
constexpr int east_wall = 2;
constexpr int south_wall = 4;
constexpr int west_wall = 8;
constexpr int vehicle_a = 16;
constexpr int vehicle_b = 32;
constexpr int harm = 64;
constexpr int overhead = 128;
} // namespace pass_bit

struct TileMap {
    int wide = 0;
    int high = 0;
    std::vector<std::uint8_t> data = {}; // row by row; empty when not loaded
    int layernum = 0;

    std::size_t index(int x, int y) const { return static_cast<std::size_t>(std::int64_t{y} * wide + x); }

    // A map that is not loaded contains nothing.
    bool contains(int x, int y) const {
        return x >= 0 && x < wide && y >= 0 && y < high && index(x, y) < data.size();
    }
};

// Outside the grid both log a line; reading gives 0.
int readblock(const TileMap& map, int x, int y);
void writeblock(TileMap& map, int x, int y, int value);
