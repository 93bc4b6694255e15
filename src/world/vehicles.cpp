/*
 * Runs a ride on an NPC as a set of stages, each a flag in vehicle_state. Boarding starts the
 * mounting stage; once the party stands on the vehicle, it rises if it has an elevation. Getting
 * off goes through falling, a test of the tile and, for some vehicles, a walk to the dismount
 * point, before the cleanup ends the ride. One call of update_vehicle for each tick advances the
 * stages, reads the keys when none is under way, and returns what the main loop should do. Heroes
 * are steered by setting their motion, which their own movement then carries out.
 */
#include "world/vehicles.h"

#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "graphics/input/player_controls.h"
#include "script/instances.h"
#include "world/current_map.h"
#include "world/hero_movement.h"
#include "world/npc_movement.h"
#include "world/party.h"
#include "world/random_battles.h"
#include "world/steps.h"
#include "world/tags.h"
#include "world/text_box.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>

VehicleState vehicle_state;

namespace {

using Action = VehicleAction::Kind;

constexpr int mounting_speed = 10;
constexpr int min_snap_distance = 4;
constexpr int max_climb = 4; // pixels in one tick

// A mount or dismount action replaces what this tick has asked for so far, unless it is none.
void take_stored_action(VehicleAction& action, int code) {
    if (code > 0)
        action = {.kind = Action::text_box, .number = code};
    else if (code < 0)
        action = {.kind = Action::script, .number = -code};
}

void set_riding_tag(bool riding) {
    // A riding tag of 1 or less leaves the tags alone.
    if (vehicle_state.vehicle.riding_tag > 1)
        set_tag(vehicle_state.vehicle.riding_tag, riding);
}

bool tile_meets(VehicleRule rule, MapPoint tile) {
    return vehicle_pass_check(rule, pass_byte_at(pass_map, tile), true);
}

// Null when a saved game names a slot that does not exist.
NPCInst* ridden_npc() {
    return valid_index(npc_slots(), vehicle_state.npc) ? &npc_instances[vehicle_state.npc] : nullptr;
}

void approach_on_axis(int& position, int& go, int target, int speed, int tiles) {
    // A walker without speed is carried, or the party would wait for it for ever.
    if (speed <= 0 || std::abs(std::int64_t{target} - position) < std::max(speed, min_snap_distance)) {
        position = target;
        go = 0;
    } else if (go == 0) {
        // A new step is given only when the last one is used up, so a step under way is not cut
        // short. On a wrapping map the shorter way may lead across the edge.
        const bool lower = way_leads_to_lower_coordinates(position, target, tiles * tile_size, map_wraps());
        go = lower ? tile_size : -tile_size;
    }
}

// True when everybody stands on the target.
bool walk_party_toward(MapPoint target) {
    // The loop goes on after a walker who has not arrived, so that the whole party moves at the
    // same time.
    bool all_arrived = true;
    for (int walker = 0; walker < count_active_heroes(); ++walker) {
        Walker state = hero_walker(walker);
        approach_on_axis(state.at.x, state.motion.xgo, target.x, hero_speed[walker], map_wide);
        approach_on_axis(state.at.y, state.motion.ygo, target.y, hero_speed[walker], map_high);
        set_hero_walker(walker, state);
        all_arrived = all_arrived && state.at == target;
    }
    return all_arrived;
}

// Walking off ends just as walking on does, mount action included; games have been written around that.
bool vehicle_mount_step(MapPoint target, VehicleAction& action) {
    if (!walk_party_toward(crop_or_wrap_position(target, tile_size)))
        return false;
    take_stored_action(action, vehicle_state.vehicle.mount_action);
    // The leader now moves at the vehicle's speed; until here mounting_speed applied.
    hero_speed[leader] = vehicle_speed();
    hero_xgo.fill(0);
    hero_ygo.fill(0);
    if (vehicle_state.vehicle.elevation > 0)
        vehicle_state.rising = true;
    return true;
}

void continue_mounting(VehicleAction& action) {
    const NPCInst* npc = ridden_npc();
    // The vehicle finishes its own step first, which a hidden one never would.
    if (npc && shown_npc_type(*npc) && npc_walker(*npc).motion.any())
        return;
    // Without an NPC the party gathers where the leader stands, so mounting can still finish.
    if (vehicle_mount_step(npc ? npc_walker(*npc).at : leader_position(), action))
        vehicle_state.mounting = false;
}

void continue_walking_off(VehicleAction& action) {
    // After a saved game is loaded there may be no dismount point. The leader's own tile then
    // serves, and the ride can still end.
    if (vehicle_mount_step(vehicle_state.dismount_point.value_or(pixel_of(leader_tile())), action)) {
        vehicle_state.ahead = false;
        vehicle_state.trigger_cleanup = true;
    }
}

// The same both ways, so a vehicle is slowest near its full height.
int climb_at(int height) {
    // With an elevation of 20 a rise goes 0, 4, 8, 12, 16, 18, 19, 20, so it cannot overshoot. A
    // fall goes 20, 19, 18, 17, 15, 12, 8, 4, 0. The lower bound of 1 keeps a hero moving when the
    // formula gives 0, as it does at full height.
    return static_cast<int>(
        clamp_int64((std::int64_t{vehicle_state.vehicle.elevation} - height + 1) / 2, 1, max_climb));
}

void continue_rising() {
    const int elevation = vehicle_state.vehicle.elevation;
    // The flag is cleared first and set again by any walker still below the elevation, so the
    // stage lasts until the slowest is up.
    vehicle_state.rising = false;
    for (int walker = 0; walker < walker_count; ++walker) {
        int& height = hero_z[trail_slot(walker)];
        if (height < elevation)
            height += climb_at(height);
        if (height < elevation)
            vehicle_state.rising = true;
    }
}

void continue_falling() {
    vehicle_state.falling = false;
    for (int walker = 0; walker < walker_count; ++walker) {
        int& height = hero_z[trail_slot(walker)];
        height = height > 0 ? std::max(height - climb_at(height), 0) : 0;
        if (height > 0)
            vehicle_state.falling = true;
    }
    // The tile is tested only once everybody is on the ground.
    if (!vehicle_state.falling)
        vehicle_state.init_dismount = true;
}

void test_dismount() {
    const VehicleData& vehicle = vehicle_state.vehicle;
    vehicle_state.init_dismount = false;
    MapPoint tile = leader_tile();
    // The tile ahead counts only if the vehicle has both settings; otherwise the rule is applied
    // to the leader's own tile.
    if (vehicle.walk_off && vehicle.dismount_ahead)
        tile = crop_or_wrap_position(step_ahead_wrapped(tile, hero_dir[leader], 1, 1), 1);

    // Where the rule forbids getting off, a flying vehicle climbs again and one on the ground
    // simply rides on.
    if (!tile_meets(vehicle.dismount_rule, tile)) {
        vehicle_state.rising = vehicle.elevation > 0;
        return;
    }
    gather_party_on_leader();
    if (vehicle.walk_off) {
        vehicle_state.ahead = true;
        vehicle_state.dismount_point = pixel_of(tile);
    } else {
        vehicle_state.trigger_cleanup = true;
    }
}

// What the end of every ride has in common, however it comes about.
void leave_vehicle(Direction step_off) {
    // With dismount_ahead, a normal landing has already walked the party to its tile. Without it,
    // the step off the vehicle begins here.
    if (vehicle_state.vehicle.walk_off && !vehicle_state.vehicle.dismount_ahead)
        set_hero_motion(leader, step_motion(step_off));
    // The tag and the old speed are read from vehicle_state, so both must be dealt with before the
    // reset clears it.
    set_riding_tag(false);
    hero_speed[leader] = speed_in_pixels(vehicle_state.old_speed);
    reset_vehicle_state(vehicle_state);
    restart_random_battle_countdown();
}

void finish_dismounting(VehicleAction& action) {
    // The action and the NPC's slot must be used before leave_vehicle resets the state.
    take_stored_action(action, vehicle_state.vehicle.dismount_action);
    if (NPCInst* npc = ridden_npc())
        set_npc_motion(*npc, {});
    leave_vehicle(hero_dir[leader]);
    gather_party_on_leader();
}

void handle_key(Control key, int code, VehicleAction& action) {
    // Keys wait until the leader has finished a step, so landing starts from a whole tile.
    if (!pressed(key) || !leader_is_still())
        return;
    if (code == vehicle_key::dismount)
        vehicle_stop_and_land();
    else if (code == vehicle_key::main_menu)
        action = {.kind = Action::main_menu};
    else if (code > 0)
        action = {.kind = Action::script, .number = code};
}

} // namespace

void reset_vehicle_state(VehicleState& state) {
    state = {};
}

bool vehicle_in_transition() {
    const VehicleState& state = vehicle_state;
    return state.mounting || state.rising || state.falling || state.init_dismount || state.ahead ||
           state.trigger_cleanup;
}

bool riding_npc(int slot) {
    return vehicle_state.active && vehicle_state.npc == slot;
}

int vehicle_speed() {
    return speed_in_pixels(vehicle_state.vehicle.speed);
}

void board_vehicle(int vehicle, int npc_slot) {
    const VehicleData definition = LoadVehicle(game_lump(".veh"), vehicle);
    const bool may_mount = tile_meets(definition.mount_rule, leader_tile());
    if (vehicle_state.active) {
        // Touching a vehicle from another one must not lose the party's own speed, or leave a tag behind.
        if (!may_mount || riding_npc(npc_slot))
            return;
        set_riding_tag(false);
        hero_speed[leader] = vehicle_state.old_speed;
        hero_z.fill(0);
    }
    // Replacing the whole state clears the stages of an earlier ride. If mounting is refused, the
    // id and definition remain, but active stays false.
    vehicle_state = {.id = vehicle, .vehicle = definition};
    if (!may_mount)
        return;
    vehicle_state.active = true;
    vehicle_state.npc = npc_slot;
    // The speed must be saved before the mounting speed replaces it, or the ride would end with 10
    // as the old speed.
    vehicle_state.old_speed = hero_speed[leader];
    vehicle_state.mounting = true;
    hero_speed[leader] = mounting_speed;
    set_riding_tag(true);
}

VehicleAction update_vehicle() {
    VehicleAction action;
    if (vehicle_state.mounting)
        continue_mounting(action);
    if (vehicle_state.rising)
        continue_rising();
    if (vehicle_state.falling)
        continue_falling();
    if (vehicle_state.init_dismount)
        test_dismount();
    // Cleanup is checked before walking off, so a walk that ends in this tick is cleaned up in the
    // next. The mount action it asked for is thus returned before a dismount action can replace
    // it. A ride without a walk is cleaned up in the tick of its test.
    if (vehicle_state.trigger_cleanup)
        finish_dismounting(action);
    if (vehicle_state.ahead)
        continue_walking_off(action);

    if (vehicle_state.active && !vehicle_in_transition() && !textbox_showing && !suspended(Suspend::player)) {
        handle_key(Control::use, vehicle_state.vehicle.use_action, action);
        handle_key(Control::menu, vehicle_state.vehicle.menu_action, action);
    }
    return action;
}

// This only marks the next stage; update_vehicle carries it out. A vehicle without elevation goes
// straight to the test of the tile.
void vehicle_stop_and_land() {
    set_hero_motion(leader, {});
    if (vehicle_state.vehicle.elevation > 0)
        vehicle_state.falling = true;
    else
        vehicle_state.init_dismount = true;
}

void end_vehicle_ride_now(Direction direction) {
    if (!vehicle_state.active)
        return;
    // No VehicleAction is returned here, so the text box or script is started directly. It must be
    // read before leave_vehicle clears the definition.
    if (const int code = vehicle_state.vehicle.dismount_action; code > 0)
        start_textbox(code);
    else if (code < 0)
        start_trigger(-code, "dismount");
    leave_vehicle(direction);

    // Heights are left alone, so a script can end a flight in mid-air.
    hero_x.fill(hero_x[leader]);
    hero_y.fill(hero_y[leader]);
}

std::string describe_vehicle_state(const VehicleState& state) {
    return fmt::format(
        "active={} npc={} id={} mounting={} rising={} falling={} dismount={} cleanup={} ahead={}",
        state.active, state.npc, state.id, state.mounting, state.rising, state.falling, state.init_dismount,
        state.trigger_cleanup, state.ahead);
}
