/*
 * Reads and writes stacks of equally large tile layers: a header with the width and height, then
 * one byte for each tile, layer after layer. The number of layers is not stored but follows from
 * the file's length. GetTilemapInfo() rejects a bad size, while the loaders repair it through
 * usable_size() and fill zeroed layers with whatever bytes exist.
 */
#include "gamedata/tile_map_file.h"

#include "foundation/binary_file.h"
#include "foundation/bsave.h"
#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/records.h"
#include "gamedata/record_fields.h"

namespace {

struct MapSize {
    int wide = 0;
    int high = 0;

    // Widened first, so that the product of two ints cannot overflow.
    std::int64_t tiles() const { return std::int64_t{wide} * high; }
};

constexpr int size_words = 2;

void size_layout(RecordFields& fields, MapSize& size) {
    fields.word(0, size.wide);
    fields.word(1, size.high);
}

MapSize stored_size(File& file) {
    return decode_record(size_layout, read_words_at(file, bsave_header_size, size_words));
}

std::int64_t stored_tiles(File& file) {
    // A file shorter than its header counts as holding no tiles, not a negative number.
    return max_int64(file.size() - tile_map_header_size, 0);
}

// A short file is padded with zeros, but a damaged header must not cost a gigabyte of them.
constexpr std::int64_t max_padding = std::int64_t{4096} * 4096;

MapSize usable_size(File& file, std::string_view path) {
    const MapSize stored = stored_size(file);
    MapSize size{.wide = clamp_int(stored.wide, min_map_width, max_map_side),
                 .high = clamp_int(stored.high, min_map_height, max_map_side)};
    const std::int64_t present = stored_tiles(file);
    // Only the first layer's shortfall matters here. A 20000x20000 header over 1,000,000 tiles
    // lacks 399,000,000, far above the 16,777,216 allowed, so the height drops to 1,000,000 /
    // 20000 = 50 rows. The division rounds up to keep a partly filled last row.
    if (size.tiles() - present > max_padding) {
        size.high = max_int(static_cast<int>((present + size.wide - 1) / size.wide), min_map_height);
        debug("tilemap {} ({}x{}) is far too short; keeping {} rows", path, stored.wide, stored.high,
              size.high);
    }
    return size;
}

std::vector<TileMap> load_layers(std::string_view path, int most_layers) {
    File file(path, FileMode::read);
    const MapSize size = usable_size(file, path);
    // An incomplete layer after the first is dropped: 2500 tiles at 1000 a layer give 2. The first
    // is kept however short it is, and the clamped size rules out dividing by zero.
    const auto count = static_cast<int>(clamp_int64(stored_tiles(file) / size.tiles(), 1, most_layers));
    std::vector<TileMap> layers;
    // The layers are zeroed before reading, so tiles beyond the end of the file stay 0.
    CleanTilemaps(layers, size.wide, size.high, count);
    file.seek(tile_map_header_size);
    for (TileMap& layer : layers)
        file.read(layer.data.data(), layer.data.size());
    return layers;
}

} // namespace

std::optional<TilemapInfo> GetTilemapInfo(std::string_view file) {
    File lump(file, FileMode::read);
    const MapSize size = stored_size(lump);
    // This must come before the division below, which a zero width or height would break.
    if (!in_range_int(size.wide, min_map_width, max_map_side) ||
        !in_range_int(size.high, min_map_height, max_map_side))
        return std::nullopt;
    const auto layers = static_cast<int>(min_int64(stored_tiles(lump) / size.tiles(), max_map_layers));
    if (layers == 0) {
        debug("tilemap {} ({}x{}) bad length or size; {} bytes", file, size.wide, size.high, lump.size());
        return std::nullopt;
    }
    return TilemapInfo{.wide = size.wide, .high = size.high, .layers = layers};
}

TileMap LoadTilemap(std::string_view file) {
    // load_layers() gives at least one layer, so front() exists; moving it avoids copying the
    // tiles.
    return std::move(load_layers(file, 1).front());
}

std::vector<TileMap> LoadTilemaps(std::string_view file) {
    return load_layers(file, max_map_layers);
}

bool SaveTilemap(const TileMap& layer, std::string_view file) {
    return SaveTilemaps({&layer, 1}, file);
}

bool SaveTilemaps(std::span<const TileMap> layers, std::string_view file) {
    if (layers.empty())
        return false;
    // The first layer's size is written for all of them. The layers must therefore agree, or the
    // loaders would split the tiles in the wrong places.
    const MapSize size{.wide = layers.front().wide, .high = layers.front().high};
    // The leading bytes are left as zeros; the loaders here skip them and rely on the size words
    // and the file's length.
    std::string content(bsave_header_size, '\0');
    content += encode_words(encode_record(size_layout, size, size_words));
    for (const TileMap& layer : layers)
        content.append(layer.data.begin(), layer.data.end());
    return write_whole_file(file, content);
}

void CleanTilemap(TileMap& layer, int wide, int high, int layernum) {
    // Negative sides become 0, which gives a layer without tiles.
    const MapSize size{.wide = max_int(wide, 0), .high = max_int(high, 0)};
    layer = {.wide = size.wide,
             .high = size.high,
             .data = std::vector<std::uint8_t>(size.tiles()),
             .layernum = layernum};
}

void CleanTilemaps(std::vector<TileMap>& layers, int wide, int high, int count) {
    // Drops whatever layers were there. A negative count leaves the list empty, and the loop then
    // does nothing.
    layers.assign(max_int(count, 0), {});
    for (int number = 0; number < count; ++number)
        CleanTilemap(layers[number], wide, high, number);
}

void UnloadTilemap(TileMap& layer) {
    // Assigning a fresh vector gives the memory back, whereas clear() would keep the capacity.
    layer.data = std::vector<std::uint8_t>();
}

void UnloadTilemaps(std::span<TileMap> layers) {
    for (TileMap& layer : layers)
        UnloadTilemap(layer);
}
