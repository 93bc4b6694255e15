/*
 * Makes current_map the running map: saves what the old map's rules want kept, loads the new
 * header and parts, places the party and starts a script. The header is loaded first because its
 * words decide the music, the source of each part and the script. Replacing gmap, npc_types or
 * map_layers takes two steps, the load and then the matching adopt function, which renews what
 * depends on them. The loaders of saved states call the same adopt functions.
 */
#include "world/map_entry.h"

#include "foundation/files.h"
#include "gamedata/general_data.h"
#include "gamedata/lump_paths.h"
#include "gamedata/record_names.h"
#include "gamedata/tile_map_file.h"
#include "graphics/map_layer.h"
#include "graphics/sprite_types.h"
#include "script/instances.h"
#include "world/backdrop.h"
#include "world/current_map.h"
#include "world/current_song.h"
#include "world/doors.h"
#include "world/foe_map.h"
#include "world/hero_movement.h"
#include "world/map_drawing.h"
#include "world/map_state_files.h"
#include "world/npc_activation.h"
#include "world/npc_movement.h"
#include "world/random_battles.h"
#include "world/tags.h"
#include "world/text_box.h"
#include "world/tile_animation.h"
#include "world/vehicles.h"
#include "world/walker_drawing.h"

namespace {

constexpr int npc_parts = map_part::npc_definitions | map_part::npc_instances;
constexpr int tile_parts = map_part::tiles | map_part::pass | map_part::zones;

// gmap is still the header of the map being left.
void save_state_on_leaving(int map) {
    if (map_npc_save_rule(gmap) == MapSaveRule::save_on_leaving)
        savemapstate(map, npc_parts, StateKind::map);
    if (map_tile_save_rule(gmap) == MapSaveRule::save_on_leaving)
        savemapstate(map, tile_parts, StateKind::map);
}

void load_parts(int parts, MapSaveRule rule) {
    // Under the other rules a saved state is tried first, and loadmapstate itself falls back to
    // the game's data for a part that has none, as on a first visit.
    if (rule == MapSaveRule::always_reload)
        reload_map_parts(current_map, parts);
    else
        loadmapstate(current_map, parts, StateKind::map);
}

void play_map_music(MapEntry entry) {
    // A positive word is the song's number plus one, so 5 plays song 4. With keep_playing the
    // current song goes on, except after a battle, when the song from before it returns, or
    // silence if there was none.
    const int music = gmap[gmap_word::music];
    const bool resume = music == map_music::keep_playing && entry == MapEntry::after_battle;
    if (music > 0)
        play_song_if_new(music - 1);
    else if (resume && song_before_battle >= 0)
        play_song_if_new(song_before_battle);
    else if (resume || music == map_music::silence)
        stop_current_song();
}

void load_map(MapEntry entry) {
    loadmapstate_gmap(current_map, StateKind::map);
    if (!suspended(Suspend::ambient_music))
        play_map_music(entry);
    current_map_name = map_name(current_map);
    // This runs after a battle too, so under always_reload changes made to the tiles are lost
    // then.
    load_parts(tile_parts, map_tile_save_rule(gmap));
    if (entry != MapEntry::after_battle) {
        map_name_ticks = gmap[gmap_word::name_ticks];
        // The definitions come first, since they decide which instances are visible.
        load_parts(map_part::npc_definitions, map_npc_save_rule(gmap));
        load_parts(map_part::npc_instances, map_npc_save_rule(gmap));
    }
    open_foe_map(current_map);
    load_map_doors(current_map);
}

void place_party(MapEntry entry) {
    // keep_vehicle lets a ride go on across one change of map, since enter_map clears it at its
    // end.
    if (entry != MapEntry::after_battle && !keep_vehicle)
        end_vehicle_ride_now(hero_dir[leader]);
    if (entry == MapEntry::plain)
        gather_party_on_leader();
    if (entry == MapEntry::after_load) {
        interpolate_caterpillar_trail();
        set_hero_motion(leader, {});
        hero_speed[leader] = default_hero_speed;
    }
    // Comes after the branch for a loaded game, so the vehicle's speed replaces the default speed
    // set there.
    if (vehicle_state.active && keep_vehicle) {
        for (int walker = 0; walker < walker_count; ++walker)
            hero_z[trail_slot(walker)] = vehicle_state.vehicle.elevation;
        hero_speed[leader] = vehicle_speed();
    }
}

void start_entry_script(MapEntry entry) {
    // A return from battle starts the after-battle script, if there is one, and never the autorun
    // script.
    if (entry == MapEntry::after_battle) {
        if (gmap[gmap_word::after_battle_script] > 0)
            start_trigger(gmap[gmap_word::after_battle_script], "afterbattle", {last_battle_result});
    } else if (gmap[gmap_word::autorun_script] > 0) {
        start_trigger(gmap[gmap_word::autorun_script], "map", {gmap[gmap_word::autorun_argument]});
    }
}

} // namespace

void enter_map(MapEntry entry) {
    // Has to happen while gmap and the parts still belong to the old map. On the first entry
    // last_map is empty and nothing is saved.
    if (last_map)
        save_state_on_leaving(*last_map);
    last_map = current_map;
    load_map(entry);
    place_party(entry);
    // The instances may have been replaced, so a number kept from the old map could point at a
    // different NPC.
    textbox_state.talking_npc = no_npc;
    set_hero_tags();
    set_item_tags();
    start_entry_script(entry);
    keep_vehicle = false;
}

void reload_map_data(int map) {
    gmap = load_map_header(map);
    adopt_map_header();
}

void clear_npc_instances() {
    for (NPCInst& npc : npc_slots())
        npc = {};
}

void reload_npc_locations(int map) {
    clear_npc_instances();
    LoadNPCL(map_lump_path(map, MapLump::npc_instances), npc_slots());
    update_npc_visibility();
}

void reload_npc_definitions(int map) {
    npc_types = LoadNPCDefs(map_lump_path(map, MapLump::npc_definitions));
    adopt_npc_definitions();
}

void reload_tile_map(int map) {
    map_layers = LoadTilemaps(map_lump_path(map, MapLump::tiles));
    adopt_tile_layers();
}

void reload_pass_map(int map) {
    pass_map = LoadTilemap(map_lump_path(map, MapLump::pass));
}

void reload_zone_map(int map) {
    const std::string path = map_lump_path(map, MapLump::zones);
    // A missing or unreadable zone file gives a blank zone map of the map's size.
    if (!file_exists(path) || !LoadZoneMap(zone_map, path))
        CleanZoneMap(zone_map, map_wide, map_high);
}

// Tiles go before zones, because a blank zone map takes its size from map_wide and map_high, which
// adopt_tile_layers sets. Instances may go before definitions here, since adopt_npc_definitions
// works out the visibility again.
void reload_map_parts(int map, int parts) {
    if (parts & map_part::header)
        reload_map_data(map);
    if (parts & map_part::npc_instances)
        reload_npc_locations(map);
    if (parts & map_part::npc_definitions)
        reload_npc_definitions(map);
    if (parts & map_part::tiles)
        reload_tile_map(map);
    if (parts & map_part::pass)
        reload_pass_map(map);
    if (parts & map_part::zones)
        reload_zone_map(map);
}

void reload_walkabout_sprites() {
    reload_party_walkabouts();
    for (NPCType& type : npc_types)
        load_sprite_pair(type.sprite, sprite_type::walkabout, type.picture, type.palette);
}

void adopt_map_header() {
    // The defaults are filled in first, because the steps below work from gmap.
    fill_map_header_defaults(gmap);
    load_map_tilesets(layer_tilesets, gmap, TileAnimStart::restart);
    refresh_layer_tilesets();
    load_map_backdrop();
    apply_map_edge_mode();
}

void adopt_npc_definitions() {
    update_npc_visibility();
    reload_walkabout_sprites();
}

void adopt_tile_layers() {
    // The first layer gives the map its size, so map_layers must not be empty here.
    map_wide = map_layers.front().wide;
    map_high = map_layers.front().high;
    refresh_map_layer_slices();
    // The new map may be smaller than the one before, so the leader is brought back within its
    // bounds, which needs the new size.
    const MapPoint inside = crop_or_wrap_position(leader_position(), tile_size);
    hero_x[leader] = inside.x;
    hero_y[leader] = inside.y;
}

void apply_map_edge_mode() {
    setmapwrap(map_edge_mode(gmap) == EdgeMode::edge_tile ? gmap[gmap_word::edge_tile] : wrap_map_edge);
}

void unload_map() {
    free_map_tilesets(layer_tilesets);
    map_layers.clear();
    // The slices point into the layers and tilesets, so they are refreshed as soon as those go.
    // With map_layers empty, each layer slice gets an empty layer.
    refresh_layer_tilesets();
    refresh_map_layer_slices();
    UnloadTilemap(pass_map);
    DeleteZoneMap(zone_map);
    npc_types.clear();
    close_foe_map();
}
