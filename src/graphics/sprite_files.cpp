/*
 * Reads packed sprites into frames and cuts tilesets out of whole pictures. frame_load and
 * tileset_fetch ask the cache first and, on a miss, read the picture and enter it there; sprites
 * and tileset_from_page do their work without touching the cache.
 */
#include "graphics/sprite_files.h"

#include "foundation/binary_file.h"
#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "graphics/map_layer.h"
#include "graphics/planar_pictures.h"
#include "graphics/sprite_cache.h"
#include "graphics/sprite_types.h"

#include <algorithm>

namespace {

// Each byte holds two pixels of a column, the upper one in its high nibble.
void read_columns(File& file, Frame& frame) {
    // Rounded up, so that a column of odd height has its last pixel in a byte of its own: 15
    // pixels take 8 bytes.
    const std::size_t column_bytes = (frame.h + 1) / 2;
    const std::string packed = file.read_bytes(column_bytes * frame.w);
    for (int x = 0; x < frame.w; ++x) {
        for (int y = 0; y < frame.h; ++y) {
            // Pixel y = 5 lies in byte 2 of its column, counted from 0, in the low nibble.
            const std::uint8_t pair = packed[column_bytes * x + y / 2];
            frame.row(y)[x] = y % 2 == 0 ? pair >> 4 : pair & 0x0F;
        }
    }
}

FrameRef read_tileset(int number) {
    return tileset_from_page(loadpage(game_lump(".til"), number).get());
}

} // namespace

FrameRef sprites(std::string_view file, int record, int count, int w, int h) {
    if (!file_exists(file) || record < 0)
        return nullptr;
    File source(file, FileMode::read);
    if (!source) {
        debug("sprites: could not open {}", file);
        return nullptr;
    }
    FrameRef frames = frame_create(w, h, {.count = count});
    if (!frames)
        return nullptr;

    // A record of eight 32x40 frames takes 640 * 8 = 5120 bytes, so record 3 begins at byte 15360.
    source.seek(round_to_int64(w * h / 2.0) * count * record);
    for (int i = 0; i < count; ++i)
        read_columns(source, *frames.at(i));
    return frames;
}

FrameRef frame_load(int type, int record) {
    if (!valid_index(sprite_types, type) || record < 0 || record >= sprite_keys_per_type) {
        debug("frame_load: invalid ptno={} and rec={}", type, record);
        return nullptr;
    }
    // The limit on the record keeps the types' keys apart: type 1, record 5 gives 1000005, while
    // record 1000000 of type 0 would share its key with record 0 of type 1.
    const int key = type * sprite_keys_per_type + record;
    if (FrameRef cached = sprcache_find(key))
        return cached;

    const SpriteTypeInfo& info = sprite_types[type];
    FrameRef frames =
        sprites(game_lump(fmt::format(".pt{}", type)), record, info.frames, info.width, info.height);
    // A failed load adds nothing, so the next call tries the file again.
    sprcache_add(key, frames);
    return frames;
}

FrameRef tileset_fetch(int number) {
    // The key of such a number could be a sprite's.
    if (!in_range_int(number, 0, last_tileset_key - first_tileset_key))
        return read_tileset(number);

    const int key = first_tileset_key + number;
    if (FrameRef cached = sprcache_find(key))
        return cached;
    FrameRef tiles = read_tileset(number);
    sprcache_add(key, tiles);
    return tiles;
}

FrameRef tileset_from_page(const Frame* page) {
    FrameRef tiles = frame_create(tile_size, tile_size * tiles_per_tileset);
    if (!page || page->w < picture_width || page->h < picture_height)
        return tiles;
    for (int tile = 0; tile < tiles_per_tileset; ++tile) {
        // Tiles are counted along the rows of the picture, then laid one below the other: tile 3
        // fills rows 60 to 79 of the result.
        const int left = tile % tileset_columns * tile_size;
        const int top = tile / tileset_columns * tile_size;
        for (int y = 0; y < tile_size; ++y)
            std::copy_n(page->row(top + y) + left, tile_size, tiles->row(tile * tile_size + y));
    }
    return tiles;
}
