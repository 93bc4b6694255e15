/*
 * Draws a map as a small picture in which a pixel shows one random point of the tile area it
 * covers. map_picture settles the zoom, creates the frame and, for each pixel, asks layer_color
 * from the top layer downwards until a colour other than 0 turns up.
 */
#include "gamedata/map_picture.h"

#include "foundation/numbers.h"
#include "foundation/random.h"
#include "graphics/pages.h"

namespace {

struct Sample {
    int tile;
    int pixel; // within the tile
};

// Along one axis, a random point of what a pixel of the picture covers.
Sample sample_at(int picture_pixel, int zoom) {
    // With tiles of 20 pixels and zoom 3, picture pixel 4 lies in tile 1 and samples a point from
    // 6 to 13 in it.
    const int pixel = floor_to_int((picture_pixel % zoom + random_fraction()) * tile_size / zoom);
    return {.tile = picture_pixel / zoom, .pixel = min_int(pixel, tile_size - 1)};
}

int layer_color(const TileMap& layer, const TilesetData* tileset, Sample x, Sample y) {
    if (!tileset || !tileset->tiles || !layer.contains(x.tile, y.tile))
        return 0;
    const int tile = readblock(layer, x.tile, y.tile);
    // Tile 0 is empty on upper layers, but an ordinary tile where layernum is 0.
    if (tile == 0 && layer.layernum > 0)
        return 0;
    // The tiles lie in one column.
    const int row = animated_tile(tile, *tileset) * tile_size + y.pixel;
    return tileset->tiles->contains(x.pixel, row) ? tileset->tiles->row(row)[x.pixel] : 0;
}

int fitting_zoom(const TileMap& map) {
    // The division rounds down: a page 320 wide gives 3 for a map 100 tiles wide, and 0 for one of
    // 400, which map_picture raises to 1.
    const Frame* page = page_frame(vpage);
    return page ? min_int(page->w / map.wide, page->h / map.high) : 1;
}

} // namespace

MapPicture map_picture(std::span<const TileMap> layers, std::span<const TilesetData* const> tilesets,
                       int zoom) {
    if (layers.empty() || !layers[0].contains(0, 0))
        return {};
    zoom = clamp_int(zoom == zoom_to_fit ? fitting_zoom(layers[0]) : zoom, 1, tile_size);
    const FrameRef frame = frame_create(layers[0].wide * zoom, layers[0].high * zoom);
    if (!frame)
        return {.frame = nullptr, .zoom = zoom};

    const int top_layer = min_int(size_of(layers), size_of(tilesets)) - 1;
    for (int py = 0; py < frame->h; ++py) {
        for (int px = 0; px < frame->w; ++px) {
            // Drawn once for the pixel, so that a hole in an upper layer shows the same point of
            // the layer below.
            const Sample x = sample_at(px, zoom);
            const Sample y = sample_at(py, zoom);
            int color = 0;
            for (int layer = top_layer; layer >= 0 && color == 0; --layer)
                color = layer_color(layers[layer], tilesets[layer], x, y);
            frame->row(py)[px] = static_cast<std::uint8_t>(color);
        }
    }
    return {.frame = frame, .zoom = zoom};
}

MapPicture map_picture_layer(const TileMap& layer, const TilesetData& tileset, int zoom) {
    return map_picture({&layer, 1}, std::array{&tileset}, zoom);
}
