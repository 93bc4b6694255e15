/*
 * Writes the changeable parts of the running map to temporary files and reads them back into the
 * same globals. The table state_parts ties each map_part bit to a file suffix, a save function and
 * a load function, and savemapstate and loadmapstate walk it for the bits they are given. A load
 * function puts its data in place, calls the adopting step where its part needs one, and gives
 * false when the file cannot be used. For a `map` state that part is then reloaded from the game.
 * The functions for single parts pass one bit to these two.
 */
#include "world/map_state_files.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/little_endian.h"
#include "gamedata/lump_paths.h"
#include "gamedata/tile_map_file.h"
#include "script/errors.h"
#include "script/instances.h"
#include "world/current_map.h"
#include "world/map_entry.h"
#include "world/npc_activation.h"
#include "world/npc_movement.h"

#include <array>

namespace {

constexpr int word_bytes = 4;

// Visits the 14 fields of an instance in the order of the file.
void for_each_field(NPCInst& npc, auto visit) {
    // Saving and loading share this visitor, so both follow the same order. Each field takes one
    // word, which makes 14 * 4 = 56 bytes for an instance: the third one starts at byte 112.
    for (int* field : {&npc.x, &npc.y, &npc.xgo, &npc.ygo, &npc.id})
        visit(*field);
    visit(npc.dir);
    visit(npc.frame);
    for (int& extra : npc.extra)
        visit(extra);
    for (bool* flag : {&npc.ignore_walls, &npc.not_obstruction, &npc.suspend_use, &npc.suspend_move})
        visit(*flag);
}

struct WordWriter {
    std::string& block;

    // A bool picks this overload over the template, so true is stored as -1, not 1.
    void operator()(bool flag) const { append_int32(block, flag ? -1 : 0); }
    void operator()(auto field) const { append_int32(block, static_cast<int>(field)); }
};

struct WordReader {
    std::string_view block;
    // A reference, because load_npc_instances makes a new reader for each instance and all of them
    // must go on from the same place.
    std::size_t& offset;

    template <typename Field>
    void operator()(Field& field) const {
        // For a bool field a word other than 0 becomes true, so the stored -1 reads back as true.
        field = static_cast<Field>(int32_at(block, offset));
        offset += word_bytes;
    }
};

// Reports, and gives false, when a saved layer does not fit the map.
bool check_size(std::string_view part, const std::string& path, TilemapInfo saved, TilemapInfo map) {
    if (saved.wide == map.wide && saved.high == map.high)
        return true;
    const std::string message =
        fmt::format("tried to load saved {} state which is size {}*{}, while the map is size {}*{}", part,
                    saved.wide, saved.high, map.wide, map.high);
    // A command run by a script reports the misfit as that script's error; otherwise it goes to
    // the debug log.
    if (inside_interpreter)
        Scripterr(running_command_name() + message, error_level::bad_argument);
    else
        debug("loadmapstate_{}({}): {}", part, path, message);
    return false;
}

bool check_layer_size(std::string_view part, const std::string& path, MapLump lump) {
    // The saved file is measured against the lump of current_map in the game's data, not against
    // the layers in memory.
    return check_size(part, path, GetTilemapInfo(path).value_or(TilemapInfo{}),
                      GetTilemapInfo(map_lump_path(current_map, lump)).value_or(TilemapInfo{}));
}

void save_header(const std::string& path) {
    std::string block;
    for (const int word : gmap)
        append_int32(block, word);
    write_whole_file(path, block);
}

bool load_header(const std::string& path) {
    const std::string block = read_whole_file(path).value_or("");
    // The header is an array of words without names: word 3 lies at byte 12.
    for (std::size_t word = 0; word < gmap.size(); ++word)
        gmap[word] = int32_at(block, word * word_bytes);
    adopt_map_header();
    return true;
}

void save_npc_instances(const std::string& path) {
    std::string block;
    // Unused slots are written too, so an instance's place in the file is its slot number.
    for (NPCInst& npc : npc_instances)
        for_each_field(npc, WordWriter{block});
    write_whole_file(path, block);
}

bool load_npc_instances(const std::string& path) {
    const std::string block = read_whole_file(path).value_or("");
    std::size_t offset = 0;
    for (NPCInst& npc : npc_instances)
        for_each_field(npc, WordReader{block, offset});
    // The definitions in force now may differ from those at the time of saving, so the visibility
    // is worked out anew.
    update_npc_visibility();
    return true;
}

void save_npc_definitions(const std::string& path) {
    SaveNPCDefs(path, npc_types);
}

bool load_npc_definitions(const std::string& path) {
    npc_types = LoadNPCDefs(path);
    adopt_npc_definitions();
    return true;
}

void save_tiles(const std::string& path) {
    SaveTilemaps(map_layers, path);
}

bool load_tiles(const std::string& path) {
    // The size is checked before map_layers is touched, so a refused file leaves the layers as
    // they were.
    if (!check_layer_size("tilemap", path, MapLump::tiles))
        return false;
    map_layers = LoadTilemaps(path);
    adopt_tile_layers();
    return true;
}

void save_pass(const std::string& path) {
    SaveTilemap(pass_map, path);
}

bool load_pass(const std::string& path) {
    if (!check_layer_size("passmap", path, MapLump::pass))
        return false;
    // The layer slices point at pass_map itself, so they need no refresh after this.
    pass_map = LoadTilemap(path);
    return true;
}

void save_zones(const std::string& path) {
    SaveZoneMap(zone_map, path);
}

bool load_zones(const std::string& path) {
    // Unlike tiles, the zones are read into zone_map before their size is compared. A misfit has
    // already overwritten the old zones, so they are blanked, even for a `slot` state, which
    // otherwise keeps a part it cannot load.
    if (LoadZoneMap(zone_map, path) &&
        check_size("zonemap", path, {.wide = zone_map.wide, .high = zone_map.high},
                   {.wide = map_wide, .high = map_high}))
        return true;
    CleanZoneMap(zone_map, map_wide, map_high);
    return false;
}

struct StatePart {
    int bit;
    const char* suffix;
    void (*save)(const std::string& path);
    bool (*load)(const std::string& path); // false when the file is of no use
};

// The order counts when several parts are loaded: tiles stand before zones because load_zones
// compares with map_wide and map_high, which loading the tiles sets. With the bits 8 + 32 the
// tiles are in place when the zones are checked.
constexpr std::array<StatePart, 6> state_parts = {{
    {map_part::header, "_map.tmp", save_header, load_header},
    {map_part::npc_instances, "_l.tmp", save_npc_instances, load_npc_instances},
    {map_part::npc_definitions, "_n.tmp", save_npc_definitions, load_npc_definitions},
    {map_part::tiles, "_t.tmp", save_tiles, load_tiles},
    {map_part::pass, "_p.tmp", save_pass, load_pass},
    {map_part::zones, "_z.tmp", save_zones, load_zones},
}};

} // namespace

std::string map_state_file_base(int number, StateKind kind) {
    // Tiles of map 12 go to map12_t.tmp and those of slot 12 to state12_t.tmp, so the two kinds
    // never share a file.
    return temp_file(fmt::format("{}{}", kind == StateKind::map ? "map" : "state", number));
}

void savemapstate(int number, int parts, StateKind kind) {
    // The number just names the files. What is written is the running map's data, so a map has to
    // be saved before another one replaces it.
    for (const StatePart& part : state_parts)
        if (parts & part.bit)
            part.save(map_state_file_base(number, kind) + part.suffix);
}

void loadmapstate(int number, int parts, StateKind kind) {
    for (const StatePart& part : state_parts) {
        if (!(parts & part.bit))
            continue;
        const std::string path = map_state_file_base(number, kind) + part.suffix;
        const bool loaded = file_exists(path) && part.load(path);
        // Only the part that failed is reloaded, by its own bit, so parts already restored from
        // their files stay.
        if (!loaded && kind == StateKind::map)
            reload_map_parts(number, part.bit);
    }
}

void deletemapstate(int map, int parts) {
    for (const StatePart& part : state_parts)
        if (parts & part.bit)
            delete_file_checked(map_state_file_base(map, StateKind::map) + part.suffix);
}

void delete_all_map_states() {
    // The patterns match the names that map_state_file_base builds, so states are found without
    // knowing their numbers. A new prefix there needs a pattern here.
    for (const char* mask : {"map*.tmp", "state*.tmp"})
        for (const std::string& name : find_files(temp_folder, mask))
            delete_file_checked(temp_file(name));
}

void savemapstate_gmap(int number, StateKind kind) {
    savemapstate(number, map_part::header, kind);
}
void savemapstate_npcl(int number, StateKind kind) {
    savemapstate(number, map_part::npc_instances, kind);
}
void savemapstate_npcd(int number, StateKind kind) {
    savemapstate(number, map_part::npc_definitions, kind);
}
void savemapstate_tilemap(int number, StateKind kind) {
    savemapstate(number, map_part::tiles, kind);
}
void savemapstate_passmap(int number, StateKind kind) {
    savemapstate(number, map_part::pass, kind);
}
void savemapstate_zonemap(int number, StateKind kind) {
    savemapstate(number, map_part::zones, kind);
}

void loadmapstate_gmap(int number, StateKind kind) {
    loadmapstate(number, map_part::header, kind);
}
void loadmapstate_npcl(int number, StateKind kind) {
    loadmapstate(number, map_part::npc_instances, kind);
}
void loadmapstate_npcd(int number, StateKind kind) {
    loadmapstate(number, map_part::npc_definitions, kind);
}
void loadmapstate_tilemap(int number, StateKind kind) {
    loadmapstate(number, map_part::tiles, kind);
}
void loadmapstate_passmap(int number, StateKind kind) {
    loadmapstate(number, map_part::pass, kind);
}
// When tiles and zones are loaded by separate calls, the tiles have to come first, since the zones
// are checked against the size in force.
void loadmapstate_zonemap(int number, StateKind kind) {
    loadmapstate(number, map_part::zones, kind);
}
