// Commands for the map's tiles, walls, header, size, backdrop and saved states.

#include "gamedata/lump_paths.h"
#include "gamedata/tile_map_file.h"
#include "script/argument_checks.h"
#include "script/commands/families.h"
#include "script/commands/silent_checks.h"
#include "world/backdrop.h"
#include "world/map_entry.h"
#include "world/map_state_files.h"

namespace {

// Tiles and walls. A position outside the map means the nearest one inside, even on a wrapping map.

constexpr int max_cell_value = 255;

int read_nearest(const TileMap& grid, int x, int y) {
    // On a map 64 wide, x -3 reads column 0 and x 70 reads column 63.
    return readblock(grid, clamp_int(x, 0, map_wide - 1), clamp_int(y, 0, map_high - 1));
}

void write_nearest(TileMap& grid, int x, int y, int value) {
    writeblock(grid, clamp_int(x, 0, map_wide - 1), clamp_int(y, 0, map_high - 1), value);
}

int readmapblock(int x, int y, int layer) {
    return valid_map_layer(layer) ? read_nearest(map_layers[layer], x, y) : 0;
}

void writemapblock(int x, int y, int tile, int layer) {
    // A tile out of range is refused, whereas writepassblock clamps its value and writes it.
    if (valid_map_layer(layer) && in_range_int(tile, 0, max_cell_value))
        write_nearest(map_layers[layer], x, y, tile);
}

int readpassblock(int x, int y) {
    return read_nearest(pass_map, x, y);
}

void writepassblock(int x, int y, int value) {
    write_nearest(pass_map, x, y, clamp_int(value, 0, max_cell_value));
}

// The header.

bool is_script_word(int word) {
    // Scripts reach one unbroken run of header words, so this check depends on the order of the
    // words in gmap_word.
    return in_range_int(word, gmap_word::tileset, gmap_word::layer_visibility_bits);
}

int readgmap(int word) {
    return is_script_word(word) ? gmap[word] : 0;
}

void writegmap(int word, int value) {
    if (!is_script_word(word))
        return;
    gmap[word] = value;
    // These two words need a further step to take effect. It comes after the store so that it
    // works with the new value.
    if (word == gmap_word::edge_mode || word == gmap_word::edge_tile)
        apply_map_edge_mode();
}

// All zeros for a map whose tiles cannot be read.
TilemapInfo map_size(std::optional<int> map) {
    constexpr int this_map = -1;
    // A missing argument, -1 and the current map's own number are answered from memory without
    // opening a file. The test for a missing argument must come first, since the others read the
    // value.
    if (!map || *map == this_map || *map == current_map)
        return {.wide = map_wide, .high = map_high};
    if (!script_arg_check(*map, 0, gen[gen_word::last_map], "map number",
                          {.level = error_level::bad_operation}))
        return {};
    return GetTilemapInfo(map_lump_path(*map, MapLump::tiles)).value_or(TilemapInfo{});
}

// The backdrop.

void set_script_backdrop(int backdrop_plus_one) {
    // load_map_backdrop takes no argument, so the word has to be set before the call.
    gen[gen_word::script_backdrop] = backdrop_plus_one;
    load_map_backdrop();
}

void showbackdrop(int backdrop) {
    // Adding in 64 bits keeps the largest int from wrapping to a negative number. Backdrop -1
    // becomes 0, the value showmap uses, and with 10 backdrops a request for 12 becomes 13 and is
    // then clamped to 10, the last one.
    const int backdrop_plus_one = saturate_to_int32(std::int64_t{backdrop} + 1);
    set_script_backdrop(clamp_int(backdrop_plus_one, 0, gen[gen_word::backdrop_count]));
}

// Saved states.

template <void (*transfer)(int number, int parts, StateKind kind)>
void transfer_state(int parts, int slot) {
    // Slots 0 to 31 are numbered states, and 255 is the state kept under the current map's number.
    // Other slots do nothing. Saving and loading share this body and differ in the function given
    // as transfer.
    constexpr int last_state_slot = 31;
    constexpr int own_state_of_map = 255;
    if (slot == own_state_of_map)
        transfer(current_map, parts, StateKind::map);
    else if (in_range_int(slot, 0, last_state_slot))
        transfer(slot, parts, StateKind::slot);
}

// Resetting and deleting take no slot and act on the current map.
constexpr Command commands[] = {
    command("currentmap", [] { return current_map; }),
    command<readmapblock>("readmapblock"),
    command<writemapblock>("writemapblock"),
    command<readpassblock>("readpassblock"),
    command<writepassblock>("writepassblock"),
    command<readgmap>("readgmap"),
    command<writegmap>("writegmap"),
    command("mapwidth", [](std::optional<int> map) { return map_size(map).wide; }),
    command("mapheight", [](std::optional<int> map) { return map_size(map).high; }),
    command<showbackdrop>("showbackdrop"),
    command("showmap", [] { set_script_backdrop(0); }),
    command<transfer_state<savemapstate>>("savemapstate"),
    command<transfer_state<loadmapstate>>("loadmapstate"),
    command("resetmapstate", [](int parts) { reload_map_parts(current_map, parts); }),
    command("deletemapstate", [](int parts) { deletemapstate(current_map, parts); }),
};

} // namespace

CommandFamily map_commands() {
    return commands;
}
