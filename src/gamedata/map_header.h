// The header of each map, in the ".map" lump. It stays a list of words, as scripts reach them by number.
#pragma once

#include <span>
#include <vector>

namespace gmap_word {
constexpr int tileset = 0;
constexpr int music = 1; // a song + 1, or one of map_music
constexpr int allow_minimap = 2;
constexpr int allow_save = 3;
constexpr int name_ticks = 4;
constexpr int edge_mode = 5;
constexpr int edge_tile = 6;
constexpr int autorun_script = 7;
constexpr int autorun_argument = 8;
constexpr int harm_damage = 9;
constexpr int harm_flash_color = 10; // 0: no flash
constexpr int foot_offset = 11;      // pixels by which walkers are drawn lower
constexpr int after_battle_script = 12;
constexpr int instead_of_battle_script = 13;
constexpr int each_step_script = 14;
constexpr int on_key_script = 15;
constexpr int walker_order = 16;
constexpr int npc_save_rule = 17;
constexpr int tile_save_rule = 18;
constexpr int layer_visibility_bits = 19;
constexpr int x_offset = 20; // in tiles, applied to saved positions
constexpr int y_offset = 21;
constexpr int layers_below_walkers = 31;

// The word that holds the tileset + 1 of layer 0 to 7, where 0 means the map's own.
constexpr int layer_tileset(int layer) {
    constexpr int first_layers = 22;
    constexpr int first_layer_count = 3;
    constexpr int later_layers = 26;
    return layer < first_layer_count ? first_layers + layer : later_layers + layer - first_layer_count;
}
} // namespace gmap_word

constexpr int map_header_words = 32;

namespace map_music {
constexpr int silence = 0;
constexpr int keep_playing = -1;
} // namespace map_music

enum class EdgeMode { crop, wrap, edge_tile };
enum class WalkerOrder { heroes_over_npcs, npcs_over_heroes };

// What becomes of a map's NPCs or tiles when the party leaves and comes back.
enum class MapSaveRule {
    load_if_saved, // only scripts save them
    save_on_leaving,
    always_reload,
};

// These take any header, and read a word that it lacks as 0.
EdgeMode map_edge_mode(std::span<const int> header);
WalkerOrder map_walker_order(std::span<const int> header);
MapSaveRule map_npc_save_rule(std::span<const int> header);
MapSaveRule map_tile_save_rule(std::span<const int> header);
bool map_layer_visible(std::span<const int> header, int layer);
int map_layer_tileset(std::span<const int> header, int layer);

// At least map_header_words long, with the defaults filled in. A blank one shows every layer.
std::vector<int> blank_map_header();
std::vector<int> load_map_header(int map);

// Headers older than layers_below_walkers hold 0 there, which means two.
void fill_map_header_defaults(std::span<int> header);

bool save_map_header(std::span<const int> header, int map);
