/*
 * Finds the tile that each cell of a map layer shows and blits the visible ones. The drawing calls
 * narrow down from tileset and page to a plain frame: maplayer_draw stores the tileset's animation
 * offsets, maplayer_draw_ex cuts the band out of the page, and maplayer_draw_frame walks the
 * cells. The edge tile and the animation offsets are shared state that stays in force between
 * calls, so maplayer_draw replaces what setmapanimoffsets set.
 */
#include "graphics/map_layer.h"

#include "foundation/numbers.h"
#include "graphics/clip.h"
#include "graphics/frame_blit.h"
#include "graphics/pages.h"

namespace {

using PatternOffsets = std::array<int, tile_pattern_count>;

int map_edge = wrap_map_edge;
PatternOffsets tile_anim_offset{};

// The sum is made in 64 bits so that it cannot overflow, then wrapped into the tileset: first tile
// 150 with offset 20 gives tile 10.
PatternOffsets offsets_of(const TilesetData& tileset) {
    PatternOffsets offsets{};
    for (int i = 0; i < tile_pattern_count; ++i)
        offsets[i] = floor_mod(std::int64_t{tileset.patterns[i].first_tile} + tileset.states[i].offset,
                               tiles_per_tileset);
    return offsets;
}

// Numbers 160 to 255 are animated and others pass unchanged, no_tile included. Tile 210 is 50
// above the tileset, so it is tile 2 of pattern 1 and becomes offsets[1] + 2, wrapped at 160.
int apply_animation(int tile, const PatternOffsets& offsets) {
    const int animated = max_int(tile, 0) - tiles_per_tileset;
    if (animated < 0 || animated >= tile_pattern_count * tiles_per_pattern)
        return tile;
    return floor_mod(std::int64_t{offsets[animated / tiles_per_pattern]} + animated % tiles_per_pattern,
                     tiles_per_tileset);
}

bool mode_shows_cell(OverheadMode mode, const TileMap* pass, int x, int y) {
    if (mode == OverheadMode::all_tiles)
        return true;
    // Without a pass map, or outside it, a cell counts as not overhead.
    const bool overhead =
        pass && pass->contains(x, y) && (pass->data[pass->index(x, y)] & pass_bit::overhead);
    return overhead == (mode == OverheadMode::only_overhead);
}

int wrapped(int position, int size) {
    return position >= 0 && position < size ? position : floor_mod(position, size);
}

// Borrows the tile's pixels from the tileset.
Frame tile_picture(const Frame& tiles, int tile) {
    return {.w = tile_size,
            .h = tile_size,
            .pitch = tiles.pitch,
            .image = tiles.row(tile * tile_size),
            .mask = tiles.mask ? tiles.mask_row(tile * tile_size) : nullptr};
}

} // namespace

void setmapwrap(int edge_tile) {
    map_edge = edge_tile;
}

void setmapanimoffsets(int offset0, int offset1) {
    tile_anim_offset = {offset0, offset1};
}

int animated_tile(int tile, const TilesetData& tileset) {
    return apply_animation(tile, offsets_of(tileset));
}

int maplayer_readtile(const TileMap& map, int x, int y, OverheadMode mode, const TileMap* pass) {
    // An empty map must leave here, before its size is used as a divisor for wrapping.
    if (map.data.empty() || map.wide <= 0 || map.high <= 0)
        return no_tile;
    if (map_edge == wrap_map_edge) {
        x = wrapped(x, map.wide);
        y = wrapped(y, map.high);
    }
    if (!map.contains(x, y))
        return map.layernum == 0 && mode != OverheadMode::only_overhead ? map_edge : no_tile;

    const int tile = map.data[map.index(x, y)];
    // Tile 0 is a hole in the layers above the lowest, but a real tile in layer 0.
    const bool is_gap = tile == 0 && map.layernum > 0;
    return is_gap || !mode_shows_cell(mode, pass, x, y) ? no_tile : tile;
}

void maplayer_draw(const TileMap& map, int x, int y, const TilesetData* tileset, int page,
                   LayerOptions options, PageBand band) {
    if (!tileset)
        return;
    tile_anim_offset = offsets_of(*tileset);
    maplayer_draw_ex(map, x, y, tileset->tiles.get(), page, options, band);
}

void maplayer_draw_ex(const TileMap& map, int x, int y, const Frame* tiles, int page, LayerOptions options,
                      PageBand band) {
    const Frame* whole = page_frame(page);
    if (!whole)
        return;
    const int height = band.height == PageBand::page_height ? whole->h : band.height;
    // Rows are counted from the top of the band, so map pixel x, y lands at the band's corner and
    // not the page's.
    const FrameRef view = frame_subview(*whole, 0, band.top, whole->w, height);
    maplayer_draw_frame(map, x, y, tiles, *view, options);
}

void maplayer_draw_frame(const TileMap& map, int x, int y, const Frame* tiles, Frame& destination,
                         LayerOptions options) {
    clip_select(destination);
    if (!tiles || tiles->w < tile_size)
        return;
    const int tile_count = tiles->h / tile_size;
    const Blit mode = options.transparent ? Blit::transparent : Blit::opaque;

    // Rounding down makes the first row and column start at or before the corner, also for
    // negative positions: y = -5 starts at map row -1, with top at 5 - tile_size.
    int row = floor_div(y, tile_size);
    for (int top = -floor_mod(y, tile_size); top < destination.h; top += tile_size, ++row) {
        int column = floor_div(x, tile_size);
        for (int left = -floor_mod(x, tile_size); left < destination.w; left += tile_size, ++column) {
            int tile = maplayer_readtile(map, column, row, options.overhead, options.pass);
            if (options.animated)
                tile = apply_animation(tile, tile_anim_offset);
            // Drops no_tile as well as numbers beyond the end of the tile sheet.
            if (tile < 0 || tile >= tile_count)
                continue;
            const Frame picture = tile_picture(*tiles, tile);
            frame_blit(&picture, destination, nullptr, left, top, mode);
        }
    }
}
