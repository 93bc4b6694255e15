/*
 * Paints a map as whole pictures, one set of layers for each moment, and cuts them into tiles. A
 * cell is followed through all its moments as one flipbook, and cells of a layer with equal
 * flipbooks share a number. Those that stay the same become plain tiles; the others are laid out
 * so that a tile pattern can step from one moment to the next. paint_map runs the whole path, and
 * a painter can use stand to place pictures.
 */
#include "sample_game/art/scenery.h"

#include "foundation/program_end.h"
#include "gamedata/tile_map_file.h"

#include <algorithm>

namespace sample {
namespace {

constexpr int ticks_per_moment = 6;

// One cell at each moment.
using Flipbook = std::array<std::vector<std::uint8_t>, moment_count>;

Flipbook cut_cell(const std::vector<Scenery>& moments, int layer, int x, int y) {
    Flipbook cell;
    for (int moment = 0; moment < moment_count; ++moment)
        cell[moment] =
            cropped(moments[moment].layers[layer], x * tile_size, y * tile_size, tile_size, tile_size).pixels;
    return cell;
}

int find_or_add(std::vector<Flipbook>& known, const Flipbook& cell) {
    const auto found = std::ranges::find(known, cell);
    return found != known.end() ? static_cast<int>(found - known.begin()) : add(known, cell);
}

// The still tiles come first, then all the moving ones at each moment in turn.
TilesetDef tileset_of(const std::vector<Flipbook>& still, const std::vector<Flipbook>& moving) {
    TilesetDef tileset;
    for (const Flipbook& cell : still)
        tileset.tiles.push_back({tile_size, tile_size, cell[0]});
    for (int moment = 0; moment < moment_count; ++moment)
        for (const Flipbook& cell : moving)
            tileset.tiles.push_back({tile_size, tile_size, cell[moment]});
    if (size_of(tileset.tiles) > tiles_per_tileset || size_of(moving) > tiles_per_pattern)
        quit_with_message("paint_map: too many different tiles: " + std::to_string(tileset.tiles.size()), 1);

    using enum TileAnimOp;
    // With 40 still and 5 moving cells, moving cell 2 is tile 42, 47 and 52 at the three moments,
    // so one pattern that steps right by 5 serves them all. The three waits and two steps match a
    // moment_count of 3; another count needs another list.
    const int stride = size_of(moving);
    tileset.patterns[0] = {
        .first_tile = size_of(still),
        .ops = {wait, right, wait, right, wait, end},
        .arguments = {ticks_per_moment, stride, ticks_per_moment, stride, ticks_per_moment}};
    return tileset;
}

TilesetDef cut_layer(const std::vector<Scenery>& moments, int layer, TileMap& cells) {
    Flipbook empty;
    empty.fill(canvas(tile_size, tile_size).pixels);
    // A blank cell has place 0 among the still tiles, whether or not the layer contains one.
    std::vector<Flipbook> still{empty};
    std::vector<Flipbook> moving;
    for (int y = 0; y < cells.high; ++y) {
        for (int x = 0; x < cells.wide; ++x) {
            const Flipbook cell = cut_cell(moments, layer, x, y);
            const bool moves = std::ranges::count(cell, cell[0]) < moment_count;
            // Numbers from tiles_per_tileset on mean a place among the moving cells. tileset_of
            // keeps the order of both lists, which these numbers rely on.
            writeblock(cells, x, y,
                       moves ? tiles_per_tileset + find_or_add(moving, cell) : find_or_add(still, cell));
        }
    }
    return tileset_of(still, moving);
}

} // namespace

void paint_map(GameDef& game, int map_number, const Plan& plan, SceneryPainter paint) {
    MapDef& map = game.maps[map_number];
    std::vector<Scenery> moments;
    for (int moment = 0; moment < moment_count; ++moment) {
        Scenery& scenery = moments.emplace_back(Scenery{plan, moment});
        scenery.layers.fill(canvas(map.pass.wide * tile_size, map.pass.high * tile_size));
        paint(scenery);
    }

    map.layers.clear();
    for (int layer = 0; layer < layer_count; ++layer) {
        // Skipped layers take no number: if only land, props and tops are painted, they become 0,
        // 1 and 2, and two layers lie below the walkers. The first moment decides.
        if (std::ranges::max(moments[0].layers[layer].pixels) == clear)
            continue;
        const int number = add(map.layers, {});
        CleanTilemap(map.layers[number], map.pass.wide, map.pass.high, number);
        const int tileset = add(game.tilesets, cut_layer(moments, layer, map.layers[number]));
        map.header[gmap_word::layer_tileset(number)] = tileset + 1;
        map.header[gmap_word::tileset] = tileset;
        if (static_cast<Layer>(layer) != Layer::tops)
            map.header[gmap_word::layers_below_walkers] = number + 1;
    }
}

void stand(Scenery& scenery, char symbol, const Artwork& picture, int solid_rows) {
    // With tiles of 20, a picture 50 high with one solid row has a top of 30 and a base of 20. One
    // that is no higher than its solid rows is all base.
    const int top_height = max_int(0, picture.h - solid_rows * tile_size);
    const Artwork top = cropped(picture, 0, 0, picture.w, top_height);
    const Artwork base = cropped(picture, 0, top_height, picture.w, picture.h - top_height);
    // Rows go from back to front, so a picture nearer the viewer is pasted over those behind it.
    for (int y = 0; y < size_of(scenery.plan); ++y) {
        for (int x = 0; x < size_of(scenery.plan[y]); ++x) {
            if (scenery.plan[y][x] != symbol)
                continue;
            const int left = x * tile_size + (tile_size - picture.w) / 2;
            const int foot = (y + 1) * tile_size;
            paste(scenery[Layer::tops], top, left, foot - picture.h);
            paste(scenery[Layer::props], base, left, foot - base.h);
        }
    }
}

} // namespace sample
