/*
 * Reads and writes single cells of a TileMap; the position is checked first, so data is never
 * indexed out of bounds, and a written value keeps its low 8 bits.
 */
#include "graphics/tile_map.h"

#include "foundation/debug_log.h"

int readblock(const TileMap& map, int x, int y) {
    if (map.contains(x, y))
        return map.data[map.index(x, y)];
    debug("illegal readblock call {} {}", x, y);
    return 0;
}

void writeblock(TileMap& map, int x, int y, int value) {
    if (map.contains(x, y))
        map.data[map.index(x, y)] = static_cast<std::uint8_t>(value);
    else
        debug("illegal writeblock call {} {}", x, y);
}
