// The party on the map: the trail that its walkers follow, their steps, and what a finished step sets off.
#pragma once

#include "world/collision.h"

#include <array>

constexpr int walker_count = 4;
constexpr int leader = 0;
constexpr int default_hero_speed = 4;
constexpr int walk_frame_count = 4;

// The trail holds the leader's last positions, and the walkers stand at every fifth place of it.
constexpr int trail_length = 16;
constexpr int trail_spacing = 5;
constexpr int trail_slot(int walker) {
    return walker * trail_spacing;
}

// By trail slot, in pixels.
extern std::array<int, trail_length> hero_x;
extern std::array<int, trail_length> hero_y;
extern std::array<int, trail_length> hero_z;
extern std::array<Direction, trail_length> hero_dir;

// By walker.
extern std::array<int, walker_count> hero_xgo;
extern std::array<int, walker_count> hero_ygo;
extern std::array<int, walker_count> hero_speed;
extern std::array<int, walker_count> hero_walkframe;

// Makes the next main_move_heroes() fire the step triggers, doors excepted, although nobody moved.
extern bool forced_step;

// The walk counter, of a hero or an NPC, one tick later.
int next_walk_frame(int frame);

Walker hero_walker(int walker);
void set_hero_walker(int walker, Walker state);
void set_hero_motion(int walker, Motion motion);

MapPoint leader_position();
MapPoint leader_tile();
bool leader_is_still();

// Turns the leader and starts a step of one tile.
void start_leader_step(Direction direction);

// Every trail slot takes the leader's place and facing, on the ground.
void gather_party_on_leader();

// Lays the trail out evenly between walkers that were placed one by one.
void interpolate_caterpillar_trail();

// Puts the party at the game's starting point, with its starting money and no items.
void reset_party_walkers();

bool hero_step_checks_walls(int walker);

// One tick of the party's movement, its step triggers and the camera.
void main_move_heroes();
