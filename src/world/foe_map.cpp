/*
 * Keeps the foe layer of a map open and fetches one byte per query by seeking to the tile. The
 * file must be the one of the current map, because the offset and the bounds come from that map's
 * size.
 */
#include "world/foe_map.h"

#include "foundation/binary_file.h"
#include "foundation/numbers.h"
#include "gamedata/lump_paths.h"
#include "gamedata/tile_map_file.h"
#include "graphics/error_screen.h"
#include "world/current_map.h"

#include <fmt/core.h>

namespace {

File foemap_file;

} // namespace

void open_foe_map(int map) {
    foemap_file = File(map_lump_path(map, MapLump::foes), FileMode::read);
    if (!foemap_file)
        show_error_screen(fmt::format("Oh no! Map {} foemap is missing", map));
}

void close_foe_map() {
    foemap_file = {};
}

int formation_set_at(int tile_x, int tile_y) {
    return read_byte_layer_at(tile_x, tile_y, foemap_file);
}

int read_byte_layer_at(int tile_x, int tile_y, File& file) {
    // Without this test, an x equal to the map's width would read the first tile of the next row.
    if (!in_range_int(tile_x, 0, map_wide - 1) || !in_range_int(tile_y, 0, map_high - 1))
        return 0;
    // Tiles lie row by row after the header: on a map 20 wide, tile (3, 2) is at byte 20 * 2 + 3 =
    // 43 past it. The 64-bit product cannot overflow.
    file.seek(tile_map_header_size + std::int64_t{map_wide} * tile_y + tile_x);
    return readbyte(file);
}
