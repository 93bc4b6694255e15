/*
 * Runs the walking party one tick at a time. Positions and facings lie in a shared trail whose
 * slot 0 is the leader's, while remaining motion, speed and frame are kept by walker. A tick first
 * cancels blocked motion, then shifts the trail, moves the walkers and applies harm tiles, and
 * last fires the step triggers and updates the camera. Each stage reads what the one before it
 * left in the arrays, so their order matters.
 */
#include "world/hero_movement.h"

#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "script/instances.h"
#include "world/camera.h"
#include "world/current_map.h"
#include "world/debug_keys.h"
#include "world/doors.h"
#include "world/game_lifecycle.h"
#include "world/inventory.h"
#include "world/main_loop.h"
#include "world/map_drawing.h"
#include "world/npc_activation.h"
#include "world/npc_movement.h"
#include "world/party.h"
#include "world/party_death.h"
#include "world/random_battles.h"
#include "world/vehicles.h"

#include <algorithm>

std::array<int, trail_length> hero_x;
std::array<int, trail_length> hero_y;
std::array<int, trail_length> hero_z;
std::array<Direction, trail_length> hero_dir;
std::array<int, walker_count> hero_xgo;
std::array<int, walker_count> hero_ygo;
std::array<int, walker_count> hero_speed;
std::array<int, walker_count> hero_walkframe;
bool forced_step = false;

namespace {

bool is_moving(int walker) {
    return hero_xgo[walker] != 0 || hero_ygo[walker] != 0;
}

// Works on a copy of the walker, so the tested motion must be stored again to take effect.
void stop_at_walls(int walker) {
    Walker state = hero_walker(walker);
    test_walls_wrapped(tile_of(state.at), state.motion,
                       vehicle_state.active ? vehicle_state.vehicle.blocked_by_rule
                                            : VehicleRule::by_default);
    set_hero_motion(walker, state.motion);
}

// The walker is read afresh for each NPC, so once one has stopped it, later ones are tested
// against a walker without motion. Step-on NPCs are left to activate_npcs_underfoot().
void stop_at_npcs(int walker) {
    for (int slot = 0; slot < npc_instance_count; ++slot) {
        NPCInst& npc = npc_instances[slot];
        const NPCType* type = shown_npc_type(npc);
        if (!type || type->activation == NPCActivation::step_on ||
            !walkers_will_collide(npc_walker(npc), hero_walker(walker)))
            continue;

        if (!npc.not_obstruction) {
            set_hero_motion(walker, {});
            push_npc(npc, *type, hero_dir[trail_slot(walker)]);
        }
        // Outside the obstruction test, so an NPC that stops nobody can still be activated by the
        // leader's touch.
        if (walker == leader && type->activation == NPCActivation::touch && npc_touches_leader(npc))
            activate_npc(NpcUse::touch, slot);
    }
}

void stop_if_blocked(int walker) {
    if (hero_speed[walker] <= 0)
        set_hero_motion(walker, {});
    // Also false in the middle of a tile, so obstacles are tested only where a tile's step begins.
    // With walls_off the NPC test is skipped along with the wall test.
    if (!hero_step_checks_walls(walker) || vehicle_in_transition())
        return;
    if (!suspended(Suspend::hero_walls))
        stop_at_walls(walker);
    if (!suspended(Suspend::obstruction))
        stop_at_npcs(walker);
}

// Heights stay where they are, since they belong to the walkers and not to the path.
void shift_trail() {
    // Runs from the back, so that each slot is copied before it is overwritten; from the front,
    // slot 0 would spread over the whole trail.
    for (int slot = trail_length - 1; slot > 0; --slot) {
        hero_x[slot] = hero_x[slot - 1];
        hero_y[slot] = hero_y[slot - 1];
        hero_dir[slot] = hero_dir[slot - 1];
    }
}

// The walker whose steps this one takes.
int pace_setter(int walker) {
    return suspended(Suspend::caterpillar) ? walker : leader;
}

// Must run before move_walkers(), which uses up the motion: afterwards the last tick of a step
// would look like standing still, and slot 1 would miss the place that the leader is leaving.
void advance_trail_and_frames() {
    if (!suspended(Suspend::caterpillar) && is_moving(leader))
        shift_trail();
    for (int walker = 0; walker < walker_count; ++walker) {
        if (is_moving(pace_setter(walker)))
            hero_walkframe[walker] = next_walk_frame(hero_walkframe[walker]);
    }
}

// Subtracts in 64 bits, so extreme damage cannot overflow, and stops at zero: 10 hp less 25 damage
// leaves 0, not -15.
void hurt_hero(int slot, int damage) {
    int& hp = hero_states[slot].cur[Stat::hp];
    hp = std::max(saturate_to_int32(std::int64_t{hp} - damage), 0);
}

// A walker whose place in the party stands empty still treads the tile: nobody is hurt, but the death check
// runs, so a party that a script has emptied falls here as it would anywhere else.
void apply_harm_tile(int walker) {
    if (walker != leader && !preference(Preference::caterpillar_party))
        return;
    if ((pass_byte_at(pass_map, tile_of(hero_walker(walker).at)) & pass_bit::harm) == 0)
        return;

    if (const int slot = nth_active_party_slot(walker); slot >= 0)
        hurt_hero(slot, gmap[gmap_word::harm_damage]);
    if (gmap[gmap_word::harm_flash_color] != 0)
        request_harm_flash();
    party_dead = party_all_dead();
}

// Returns whether the leader moved.
bool move_walkers() {
    // Noted before the loop, which clears the motion on the last tick of a step.
    const bool leader_moves = is_moving(leader);
    std::array<bool, walker_count> arrived{};
    for (int walker = 0; walker < walker_count; ++walker) {
        Walker state = advance_walker(hero_walker(walker), hero_speed[walker]);
        // A walker arrives when it had motion before this tick and has none after it. The leader
        // is walker 0, so arrived[leader] is settled before the followers ask for it through
        // pace_setter().
        arrived[walker] = is_moving(walker) && !state.motion.any();
        keep_walker_on_map(state);
        set_hero_walker(walker, state);
        if (arrived[pace_setter(walker)])
            apply_harm_tile(walker);
    }
    return leader_moves;
}

// Compares exact pixel positions, so an NPC that only overlaps the leader's tile is not underfoot.
void activate_npcs_underfoot() {
    for (int slot = 0; slot < npc_instance_count; ++slot) {
        const NPCInst& npc = npc_instances[slot];
        const NPCType* type = shown_npc_type(npc);
        if (!type || type->activation != NPCActivation::step_on || npc_walker(npc).at != leader_position())
            continue;
        if (!vehicle_state.active || (vehicle_state.vehicle.step_on_npcs_act && !riding_npc(slot)))
            activate_npc(NpcUse::touch, slot);
    }
}

// A forced step comes here with leader_moved false: it takes no door, but counts toward a battle
// and starts the each-step script as a real step does.
void fire_step_triggers(bool leader_moved) {
    if (!suspended(Suspend::obstruction))
        activate_npcs_underfoot();
    if (leader_moved)
        take_door(door_under_leader);
    count_step_toward_battle();
    if (const int script = gmap[gmap_word::each_step_script]; script > 0) {
        const MapPoint tile = leader_tile();
        start_trigger(script, "eachstep", {tile.x, tile.y, static_cast<int>(hero_dir[leader])});
    }
}

// Fills the slots between two walkers and leaves both ends alone. With 0 at the front and 20 five
// slots behind, the stride is 4 and the slots between get 4, 8, 12 and 16. The slot at front +
// trail_spacing must exist.
void interpolate_trail_axis(std::array<int, trail_length>& axis, int front) {
    const double stride = (static_cast<double>(axis[front + trail_spacing]) - axis[front]) / trail_spacing;
    for (int slot = front + 1; slot < front + trail_spacing; ++slot)
        axis[slot] = round_to_int(axis[slot - 1] + stride);
}

} // namespace

// Counts 0, 1, 2, 3 and back to 0. The sum is made in 64 bits, so even the largest int can be
// passed.
int next_walk_frame(int frame) {
    return floor_mod(std::int64_t{frame} + 1, walk_frame_count);
}

// Joins two kinds of index: walker 2 has its position in trail slot 10, but its motion in entry 2.
Walker hero_walker(int walker) {
    const int slot = trail_slot(walker);
    return {.at = {hero_x[slot], hero_y[slot]}, .motion = {hero_xgo[walker], hero_ygo[walker]}};
}

void set_hero_walker(int walker, Walker state) {
    hero_x[trail_slot(walker)] = state.at.x;
    hero_y[trail_slot(walker)] = state.at.y;
    set_hero_motion(walker, state.motion);
}

void set_hero_motion(int walker, Motion motion) {
    hero_xgo[walker] = motion.xgo;
    hero_ygo[walker] = motion.ygo;
}

MapPoint leader_position() {
    return hero_walker(leader).at;
}

MapPoint leader_tile() {
    return tile_of(leader_position());
}

bool leader_is_still() {
    return !is_moving(leader);
}

// Replaces whatever motion was left instead of adding to it, so a call in the middle of a step
// would end off the tile grid. Obstacles are tested later, by main_move_heroes().
void start_leader_step(Direction direction) {
    hero_dir[leader] = direction;
    set_hero_motion(leader, step_motion(direction));
}

void gather_party_on_leader() {
    hero_x.fill(hero_x[leader]);
    hero_y.fill(hero_y[leader]);
    hero_dir.fill(hero_dir[leader]);
    hero_z.fill(0);
}

void interpolate_caterpillar_trail() {
    // Stops at the last pair, walkers 2 and 3, whose slots are 10 and 15; 15 is also the end of
    // the trail.
    for (int walker = 0; walker + 1 < walker_count; ++walker) {
        const int front = trail_slot(walker);
        interpolate_trail_axis(hero_x, front);
        interpolate_trail_axis(hero_y, front);
        std::fill_n(hero_dir.begin() + front + 1, trail_spacing - 1, hero_dir[front]);
    }
}

void reset_party_walkers() {
    CleanInventory(inventory);
    gold = gen[gen_word::starting_money];

    // The starting point is stored in tiles, but the trail holds pixels.
    const MapPoint start = pixel_of({gen[gen_word::start_x], gen[gen_word::start_y]});
    hero_x.fill(start.x);
    hero_y.fill(start.y);
    hero_z.fill(0);
    hero_dir.fill(Direction::down);
    hero_speed.fill(default_hero_speed);
    hero_walkframe.fill(0);

    // A step that was under way when the last game ended would carry the party off the grid.
    hero_xgo.fill(0);
    hero_ygo.fill(0);
}

// True only at the start of a tile's step with walls on. A vehicle escapes the check by passing
// all walls, or by a rule that matches the tile it stands on.
bool hero_step_checks_walls(int walker) {
    const Walker state = hero_walker(walker);
    if (!at_tile_step_start(state.motion) || walls_off)
        return false;
    if (!vehicle_state.active)
        return true;
    const VehicleData& vehicle = vehicle_state.vehicle;
    return !vehicle.pass_walls &&
           !vehicle_pass_check(vehicle.pass_walls_rule, pass_byte_at(pass_map, tile_of(state.at)), false);
}

void main_move_heroes() {
    for (int walker = 0; walker < walker_count; ++walker)
        stop_if_blocked(walker);
    advance_trail_and_frames();
    const bool leader_moved = move_walkers();

    // Motion left over in whole tiles counts as between steps, so a walk of three tiles fires the
    // triggers after each tile and not just at its end. Standing still passes this test too, hence
    // the second condition below.
    const bool between_steps = hero_xgo[leader] % tile_size == 0 && hero_ygo[leader] % tile_size == 0;
    if (between_steps && (leader_moved || forced_step)) {
        // Cleared before the triggers run, so that a new request made by one of them lasts until
        // the next tick.
        forced_step = false;
        fire_step_triggers(leader_moved);
    }
    update_camera();
}
