/*
 * Moves the map's NPCs by one tick at a time. For each shown NPC, tick_npcs() carries it along if
 * the party rides it, or lets it choose a step if it is free to; a motion that it then has goes to
 * perform_npc_step(). That looks for obstacles at the start of a step, advances or stops the NPC,
 * and fires its touch activation. Blocking and choosing are linked through the NPC's direction: a
 * pacing NPC that is blocked turns, and its next choice walks the new way.
 */
#include "world/npc_movement.h"

#include "foundation/numbers.h"
#include "foundation/random.h"
#include "gamedata/general_data.h"
#include "world/current_map.h"
#include "world/hero_movement.h"
#include "world/npc_activation.h"
#include "world/steps.h"
#include "world/text_box.h"
#include "world/vehicles.h"

#include <algorithm>

std::vector<NPCType> npc_types;
std::array<NPCInst, npc_instance_count + 1> npc_instances;

namespace {

// The chance, in each tick, that a wanderer sets off. It lingers near the leader, to be talked to.
constexpr int wander_percent = 25;
constexpr int wander_percent_near_leader = 5;

bool chance(int percent) {
    return random_below(100) < percent;
}

Direction random_direction() {
    return static_cast<Direction>(random_below(direction_count));
}

void start_step(NPCInst& npc, Direction direction) {
    npc.dir = direction;
    set_npc_motion(npc, step_motion(direction));
}

// Along one axis, on which `lower` leads to smaller coordinates.
Direction way_to(int from, int to, int tiles, Direction lower) {
    // On the leader's own row or column this axis offers no way closer, so the step is random,
    // also for an NPC that avoids the leader.
    if (from == to)
        return random_direction();
    return way_leads_to_lower_coordinates(from, to, tiles * tile_size, map_wraps()) ? lower : opposite(lower);
}

// Picks one axis by chance and looks at that one alone, so the path to a leader who is off to one
// side zigzags.
Direction way_to_leader(const NPCInst& npc) {
    const MapPoint goal = leader_position();
    return chance(50) ? way_to(npc.y, goal.y, map_high, Direction::up)
                      : way_to(npc.x, goal.x, map_wide, Direction::left);
}

bool may_be_pushed(NPCPush push, Direction direction) {
    switch (push) {
    case NPCPush::any:
        return true;
    case NPCPush::vertical:
        return step_y(direction) != 0;
    case NPCPush::horizontal:
        return step_x(direction) != 0;
    case NPCPush::up:
        return direction == Direction::up;
    case NPCPush::right:
        return direction == Direction::right;
    case NPCPush::down:
        return direction == Direction::down;
    case NPCPush::left:
        return direction == Direction::left;
    default:
        return false;
    }
}

// The NPC must be an element of npc_instances, not a copy: it is told from the others by its
// address, and a copy would be tested against its own original. Hidden NPCs have negative ids and
// block nobody.
bool runs_into_another_npc(const NPCInst& npc) {
    const MapShape map = current_map_shape();
    const Walker walker = npc_walker(npc);
    return std::ranges::any_of(npc_slots(), [&](const NPCInst& other) {
        return other.id > 0 && !other.not_obstruction && &other != &npc &&
               walkers_will_collide(npc_walker(other), walker, map);
    });
}

bool runs_into_wall(const NPCInst& npc, const NPCType& type) {
    // A copy, so whatever the wall test does to the motion, the NPC keeps its own.
    Walker walker = npc_walker(npc);
    return test_walls_wrapped(tile_of(walker.at), walker.motion) ||
           (type.zone > 0 && outside_zone_at_next_tile(type.zone, walker));
}

enum class Obstacle { none, scenery_or_npc, leader };

// Tests only at the start of a step; one that is under way is not stopped halfway between tiles.
// Walls and zones come first because they also hold for an NPC that is no obstruction, while the
// tests after them do not.
Obstacle obstacle_ahead(const NPCInst& npc, const NPCType& type) {
    if (!at_tile_step_start(npc_walker(npc).motion))
        return Obstacle::none;
    if (!suspended(Suspend::npc_walls) && !npc.ignore_walls && runs_into_wall(npc, type))
        return Obstacle::scenery_or_npc;
    if (suspended(Suspend::obstruction) || npc.not_obstruction)
        return Obstacle::none;
    if (runs_into_another_npc(npc))
        return Obstacle::scenery_or_npc;
    // An NPC that works by being stepped on has to let the leader onto its tile, so the leader is
    // no obstacle to it.
    if (type.activation != NPCActivation::step_on &&
        walkers_will_collide(npc_walker(npc), hero_walker(leader)))
        return Obstacle::leader;
    return Obstacle::none;
}

void move_npc(NPCInst& npc, const NPCType& type) {
    Walker walker = advance_walker(npc_walker(npc), type.speed);
    const bool met_the_edge = keep_walker_on_map(walker);
    npc.x = walker.at.x;
    npc.y = walker.at.y;
    set_npc_motion(npc, walker.motion);
    if (met_the_edge)
        turn_blocked_npc(npc, type);
}

// While the party is getting on or off, the vehicle stays where it is.
void carry_party(NPCInst& npc) {
    if (vehicle_state.mounting || vehicle_state.trigger_cleanup || vehicle_state.ahead)
        return;
    npc.x = hero_x[leader];
    npc.y = hero_y[leader];
    npc.dir = hero_dir[leader];
    npc.frame = hero_walkframe[leader];
}

// Governs only the choice of a new step. An NPC that is suspended or starts talking in mid-step
// still finishes that step.
bool is_free_to_choose(int slot, const NPCInst& npc) {
    return !npc_walker(npc).motion.any() && !npc.suspend_move && slot != textbox_state.talking_npc &&
           !suspended(Suspend::npcs);
}

} // namespace

// Ids count from 1, so id 1 is npc_types[0]. The pointer holds only as long as npc_types is not
// resized.
const NPCType* shown_npc_type(const NPCInst& npc) {
    return npc.id > 0 && npc.id <= size_of(npc_types) ? &npc_types[npc.id - 1] : nullptr;
}

Walker npc_walker(const NPCInst& npc) {
    return {.at = {npc.x, npc.y}, .motion = {npc.xgo, npc.ygo}};
}

void set_npc_motion(NPCInst& npc, Motion motion) {
    npc.xgo = motion.xgo;
    npc.ygo = motion.ygo;
}

bool npc_touches_leader(const NPCInst& npc) {
    return walkers_touching(npc_walker(npc).at, leader_position(), tile_size);
}

void push_npc(NPCInst& npc, const NPCType& type, Direction direction) {
    if (npc_walker(npc).motion.any() || !may_be_pushed(type.push, direction))
        return;
    // The motion is set before the test because the collision check reads it from the NPC; it is
    // taken back if the way is blocked. The NPC keeps its facing, and walls are tested when the
    // step is performed.
    set_npc_motion(npc, step_motion(direction));
    if (!rule(Rule::pushed_npcs_ignore_npcs) && runs_into_another_npc(npc))
        set_npc_motion(npc, {});
}

void tick_npcs() {
    for (int slot = 0; slot < npc_instance_count; ++slot) {
        NPCInst& npc = npc_instances[slot];
        const NPCType* type = shown_npc_type(npc);
        if (!type)
            continue;
        if (riding_npc(slot))
            carry_party(npc);
        else if (is_free_to_choose(slot, npc))
            choose_npc_step(npc, *type);

        // Not an else branch: a step chosen above begins in this same tick, and a pushed NPC moves
        // without having chosen.
        if (npc_walker(npc).motion.any())
            perform_npc_step(slot, npc, *type);
    }
}

void choose_npc_step(NPCInst& npc, const NPCType& type) {
    // Without speed a step would never end. Walking in place sets no motion, so it needs none.
    if (type.speed < 1 && type.movement != NPCMovement::walk_in_place)
        return;
    switch (type.movement) {
    case NPCMovement::wander:
        if (chance(npc_touches_leader(npc) ? wander_percent_near_leader : wander_percent))
            start_step(npc, random_direction());
        break;
    case NPCMovement::pace:
    case NPCMovement::turn_right:
    case NPCMovement::turn_left:
    case NPCMovement::turn_randomly:
        // These four walk straight ahead and differ only in how turn_blocked_npc() turns them.
        start_step(npc, npc.dir);
        break;
    case NPCMovement::chase:
        start_step(npc, way_to_leader(npc));
        break;
    case NPCMovement::avoid:
        start_step(npc, opposite(way_to_leader(npc)));
        break;
    case NPCMovement::walk_in_place:
        npc.frame = next_walk_frame(npc.frame);
        break;
    default:
        break;
    }
}

void perform_npc_step(int slot, NPCInst& npc, const NPCType& type) {
    npc.frame = next_walk_frame(npc.frame);
    const Obstacle obstacle = obstacle_ahead(npc, type);
    if (obstacle == Obstacle::none) {
        move_npc(npc, type);
    } else {
        // Dropping the motion leaves the NPC on its tile and free to choose again in the next
        // tick.
        set_npc_motion(npc, {});
        // It treads on the spot for a moment before it gives way to the leader.
        if (obstacle != Obstacle::leader || npc.frame == walk_frame_count - 1)
            turn_blocked_npc(npc, type);
    }
    // Tested after the move, so that the NPC's new position counts.
    if (type.activation == NPCActivation::touch && !textbox_showing && npc_touches_leader(npc))
        activate_npc(NpcUse::touch, slot);
}

void turn_blocked_npc(NPCInst& npc, const NPCType& type) {
    if (npc.suspend_move)
        return;
    switch (type.movement) {
    case NPCMovement::pace:
        npc.dir = opposite(npc.dir);
        break;
    case NPCMovement::turn_right:
        npc.dir = turned(npc.dir, 1);
        break;
    case NPCMovement::turn_left:
        npc.dir = turned(npc.dir, -1);
        break;
    case NPCMovement::turn_randomly:
        npc.dir = random_direction();
        break;
    default:
        break;
    }
}

// The destination is wrapped first, so a step off the right edge of the map is judged by the tile
// in column 0 instead of one outside the zone map.
bool outside_zone_at_next_tile(int zone, Walker walker) {
    const MapPoint tile =
        tile_of(wrap_position_modulo(destination_of(walker), map_wide * tile_size, map_high * tile_size));
    return !CheckZoneAtTile(zone_map, zone, tile.x, tile.y);
}
