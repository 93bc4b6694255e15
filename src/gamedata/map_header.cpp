/*
 * Interprets the words of a map header, and loads, saves and creates whole headers. The getters
 * share one bounds-checked read, so a short header acts as if padded with zeros, and several also
 * turn odd values into usable ones. Blank and loaded headers both pass through the same step for
 * defaults before they are returned.
 */
#include "gamedata/map_header.h"

#include "foundation/game_paths.h"
#include "gamedata/record_fields.h"
#include "graphics/tile_map.h"

namespace {

int header_word(std::span<const int> header, int word) {
    return valid_index(header, word) ? header[word] : 0;
}

// Values out of range go to the nearest rule: -3 becomes load_if_saved and 7 becomes
// always_reload.
MapSaveRule save_rule(int value) {
    return static_cast<MapSaveRule>(clamp_int(value, 0, static_cast<int>(MapSaveRule::always_reload)));
}

// Layer 0 is always shown, and so has no bit.
constexpr int visibility_bit(int layer) {
    // Layer 1 has bit 0 and layer 3 has 1 << 2 = 4. Layer 0 would shift by -1, so callers must
    // start from 1.
    return 1 << (layer - 1);
}

} // namespace

EdgeMode map_edge_mode(std::span<const int> header) {
    return static_cast<EdgeMode>(header_word(header, gmap_word::edge_mode));
}

WalkerOrder map_walker_order(std::span<const int> header) {
    const auto order = static_cast<WalkerOrder>(header_word(header, gmap_word::walker_order));
    // Only an exact npcs_over_heroes is kept; any other value means heroes over NPCs.
    return order == WalkerOrder::npcs_over_heroes ? order : WalkerOrder::heroes_over_npcs;
}

MapSaveRule map_npc_save_rule(std::span<const int> header) {
    return save_rule(header_word(header, gmap_word::npc_save_rule));
}

MapSaveRule map_tile_save_rule(std::span<const int> header) {
    return save_rule(header_word(header, gmap_word::tile_save_rule));
}

bool map_layer_visible(std::span<const int> header, int layer) {
    // Outside the layers that have bits, layer 0 is visible, while negative or too high numbers
    // are not.
    if (!in_range_int(layer, 1, max_map_layers - 1))
        return layer == 0;
    return (header_word(header, gmap_word::layer_visibility_bits) & visibility_bit(layer)) != 0;
}

int map_layer_tileset(std::span<const int> header, int layer) {
    const bool exists = in_range_int(layer, 0, max_map_layers - 1);
    const int own_plus_one = exists ? header_word(header, gmap_word::layer_tileset(layer)) : 0;
    // A stored 5 means tileset 4. Zero, a negative value or a layer that does not exist falls back
    // to the map's own tileset in word 0.
    return own_plus_one > 0 ? own_plus_one - 1 : header_word(header, gmap_word::tileset);
}

std::vector<int> blank_map_header() {
    std::vector<int> header(map_header_words);
    for (int layer = 1; layer < max_map_layers; ++layer)
        header[gmap_word::layer_visibility_bits] |= visibility_bit(layer);
    fill_map_header_defaults(header);
    return header;
}

std::vector<int> load_map_header(int map) {
    std::vector<int> header = load_sized_record(game_lump(".map"), RecordKind::map_header, map);
    fill_map_header_defaults(header);
    return header;
}

void fill_map_header_defaults(std::span<int> header) {
    constexpr int usual_layers_below_walkers = 2;
    // A header too short for the word is left alone. As loading applies this too, a 0 that is
    // saved here comes back as 2.
    if (valid_index(header, gmap_word::layers_below_walkers) && header[gmap_word::layers_below_walkers] == 0)
        header[gmap_word::layers_below_walkers] = usual_layers_below_walkers;
}

bool save_map_header(std::span<const int> header, int map) {
    return store_sized_record(game_lump(".map"), RecordKind::map_header, map, header);
}
