/*
 * Turns rows of characters into a map. add_map() creates a cleared map large enough for the rows,
 * looks up each tile's character in the legend, and lets place_cell() spread the cell over layers,
 * walls, foes, zones, doors and NPCs. Only when all tiles are placed does it open the walls
 * between water tiles. A character that the legend lacks ends the program with a message.
 */
#include "game_builder/text_maps.h"

#include "foundation/program_end.h"
#include "gamedata/tile_map_file.h"

#include <fmt/core.h>

namespace {

constexpr char filler = '.';

const MapCell& cell_at(const std::vector<std::string>& rows, const MapLegend& legend, int x, int y) {
    // The row is checked before the column, as rows may differ in length. Any position outside the
    // text reads as '.', so a custom legend needs that entry if its maps have to be filled up.
    const char symbol = valid_index(rows, y) && valid_index(rows[y], x) ? rows[y][x] : filler;
    const auto found = legend.find(symbol);
    if (found == legend.end())
        quit_with_message(fmt::format("add_map: '{}' is not in the legend", symbol), 1);
    return found->second;
}

void place_cell(MapDef& map, const MapCell& cell, int x, int y) {
    for (int layer = 0; layer < size_of(cell.tiles); ++layer) {
        // Layers are added when a cell first needs them, and are cleared at the full map size so
        // that other tiles have nothing there.
        if (layer == size_of(map.layers))
            CleanTilemap(map.layers.emplace_back(), map.pass.wide, map.pass.high, layer);
        writeblock(map.layers[layer], x, y, cell.tiles[layer]);
    }
    writeblock(map.pass, x, y, cell.pass);
    writeblock(map.foes, x, y, cell.foes);
    if (cell.zone != 0)
        SetZoneTile(map.zones, cell.zone, x, y);
    // A door that is drawn twice ends up at its last place in reading order.
    if (cell.door)
        map.doors[*cell.door] = door_at_tile(x, y);
    if (cell.npc) {
        // The list only grows, and covers all definitions up to this one: a lone 'c' is index 2
        // and makes three. The instance stores the index plus one, here 3.
        map.npc_types.resize(max_int(size_of(map.npc_types), *cell.npc + 1));
        map.npcs.push_back(
            {.x = x * tile_size, .y = y * tile_size, .id = *cell.npc + 1, .dir = Direction::down});
    }
}

// Takes down the walls between neighbouring tiles of water, also across the edges of the map.
void open_waterways(TileMap& pass) {
    const auto join = [&](int x, int y, int wall, int other_x, int other_y, int other_wall) {
        // Both tiles must have the bit, so a water tile keeps its wall towards land.
        if ((readblock(pass, x, y) & readblock(pass, other_x, other_y) & pass_bit::vehicle_a) == 0)
            return;
        writeblock(pass, x, y, readblock(pass, x, y) & ~wall);
        writeblock(pass, other_x, other_y, readblock(pass, other_x, other_y) & ~other_wall);
    };
    for (int y = 0; y < pass.high; ++y) {
        for (int x = 0; x < pass.wide; ++x) {
            // Looking only east and south is enough to meet each pair of neighbours. The remainder
            // wraps round the edge: on a map 20 tiles wide, column 19 is joined with column 0.
            join(x, y, pass_bit::east_wall, (x + 1) % pass.wide, y, pass_bit::west_wall);
            join(x, y, pass_bit::south_wall, x, (y + 1) % pass.high, pass_bit::north_wall);
        }
    }
}

MapDef empty_map(const std::vector<std::string>& rows) {
    int wide = min_map_width;
    for (const std::string& row : rows)
        wide = max_int(wide, size_of(row));
    const int high = max_int(min_map_height, size_of(rows));

    MapDef map;
    CleanTilemaps(map.layers, wide, high, 1);
    CleanTilemap(map.pass, wide, high);
    CleanTilemap(map.foes, wide, high);
    CleanZoneMap(map.zones, wide, high);
    // Sets one bit fewer than there can be layers; a maximum of 8 would give 127.
    map.header[gmap_word::layer_visibility_bits] = (1 << (max_map_layers - 1)) - 1;
    return map;
}

} // namespace

MapLegend plain_legend() {
    // Cells without tiles, such as '=', '@' and the letters, leave layer 0 as empty_map() cleared
    // it.
    MapLegend legend{
        {'.', {.tiles = {plain_tile::floor}}},
        {'#', {.tiles = {plain_tile::wall}, .pass = all_walls}},
        {'~', {.tiles = {plain_tile::water}, .pass = all_walls | pass_bit::vehicle_a}},
        {'!', {.tiles = {plain_tile::harm}, .pass = pass_bit::harm}},
        {'^', {.tiles = {plain_tile::overhead}, .pass = pass_bit::overhead}},
        {',', {.tiles = {plain_tile::wilds}, .foes = 1}},
        {'=', {.zone = 1}},
        {'@', {.start = true}},
    };
    for (char digit = '0'; digit <= '9'; ++digit)
        legend[digit] = {.tiles = {plain_tile::door}, .door = digit - '0'};
    for (char letter = 'a'; letter <= 'z'; ++letter)
        legend[letter] = {.npc = letter - 'a'};
    return legend;
}

int add_map(GameDef& game, const std::vector<std::string>& rows, const MapLegend& legend) {
    const int number = add(game.maps, empty_map(rows));
    // This reference into the list is valid only as long as no further map is added.
    MapDef& map = game.maps[number];
    for (int y = 0; y < map.pass.high; ++y) {
        for (int x = 0; x < map.pass.wide; ++x) {
            const MapCell& cell = cell_at(rows, legend, x, y);
            place_cell(map, cell, x, y);
            // With several start tiles the last in reading order counts; with none, the game's
            // earlier start stays.
            if (cell.start) {
                game.gen[gen_word::start_map] = number;
                game.gen[gen_word::start_x] = x;
                game.gen[gen_word::start_y] = y;
            }
        }
    }
    // This must wait for the loop to end, because placing a tile overwrites its walls and would
    // close openings made earlier.
    open_waterways(map.pass);
    return number;
}

// A link leads one way only, so each map gets its own. Both maps must already be in the game.
void link_doors_both_ways(GameDef& game, DoorPlace one, DoorPlace other) {
    game.maps[one.map].door_links.push_back({.source = one.door, .dest = other.door, .destmap = other.map});
    game.maps[other.map].door_links.push_back({.source = other.door, .dest = one.door, .destmap = one.map});
}
