/*
 * Finds the door that the party uses, picks the first of its links whose two tag conditions hold,
 * and moves the leader to the door at the other end. take_door() settles which door is meant and
 * follow_door_link() does the move, also for callers that skip the first step. The doors of the
 * current map are kept in memory, whereas links and the doors of a destination are read when
 * needed. Positions of doors are in tiles and those of heroes in pixels.
 */
#include "world/doors.h"

#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "gamedata/doors.h"
#include "gamedata/general_data.h"
#include "gamedata/lump_paths.h"
#include "graphics/widgets/fades.h"
#include "world/camera.h"
#include "world/current_map.h"
#include "world/hero_movement.h"
#include "world/main_loop.h"
#include "world/map_entry.h"
#include "world/random_battles.h"
#include "world/tags.h"
#include "world/vehicles.h"

namespace {

Doors doors;

Doors doors_of(int map) {
    return LoadDoors(game_lump(".dox"), map).value_or(Doors{});
}

int find_door_at(MapPoint tile) {
    for (int number = 0; number < doors_per_map; ++number) {
        const Door& door = doors[number];
        if (door.exists() && door.x == tile.x && door.row() == tile.y)
            return number;
    }
    return no_door;
}

std::optional<DoorLink> find_open_link(int door) {
    // The path depends on current_map, so the links must be looked up before follow_door_link()
    // changes it.
    const DoorLinks links =
        LoadDoorLinks(map_lump_path(current_map, MapLump::door_links)).value_or(DoorLinks{});
    for (const DoorLink& link : links)
        if (link.source == door && check_tag_condition(link.tag1, true) &&
            check_tag_condition(link.tag2, true))
            return link;
    return std::nullopt;
}

bool leads_somewhere(const DoorLink& link) {
    // Both ends are checked before anything moves: the door number against the size of the door
    // table, the map against the last map of the game.
    return valid_index(doors, link.dest) && in_range_int(link.destmap, 0, gen[gen_word::last_map]);
}

} // namespace

void load_map_doors(int map) {
    constexpr int first_format_with_door_lump = 2;
    // Games in an older format leave `doors` as it stands.
    if (gen[gen_word::format_version] >= first_format_with_door_lump)
        doors = doors_of(map);
}

// An argument of 5 means door 4, whatever the vehicle. An argument of 0 looks under the leader,
// but not on an active vehicle for which doors do not work. A negative argument picks no door.
void take_door(int door_plus_one) {
    int door = no_door;
    if (door_plus_one > door_under_leader)
        door = door_plus_one - 1;
    else if (door_plus_one == door_under_leader &&
             (!vehicle_state.active || vehicle_state.vehicle.doors_work))
        door = find_door_at(leader_tile());

    if (valid_index(doors, door) && doors[door].exists())
        follow_door_link(door);
}

void use_door_by_number(int door) {
    // The sum is made in 64 bits, since adding 1 to the largest int would overflow. Door -1
    // becomes 0, which asks for the door under the leader.
    take_door(saturate_to_int32(std::int64_t{door} + 1));
    count_step_toward_battle();
    update_camera();
}

void follow_door_link(int door) {
    // Cleared first, so that a door without a usable link does not leave an old value for the next
    // map entry.
    keep_vehicle = false;
    const std::optional<DoorLink> link = valid_index(doors, door) ? find_open_link(door) : std::nullopt;
    if (!link || !leads_somewhere(*link))
        return;

    // Must be compared before current_map changes, or every door would seem to lead back into its
    // own map.
    keep_vehicle = link->destmap == current_map;
    current_map = link->destmap;
    // Read separately, because `doors` still belongs to the map being left until the new one is
    // entered.
    const Door arrival = doors_of(current_map)[link->dest];
    hero_x[leader] = arrival.x * tile_size;
    hero_y[leader] = arrival.row() * tile_size;

    screen_fadeout();
    fade_in_pending = 2;
    enter_map();
    restart_random_battle_countdown();
}
