// The heroes and NPCs as they appear on the map.
#pragma once

#include "graphics/sprite_types.h"
#include "world/hero_movement.h"

#include <array>
#include <span>
#include <vector>

// By walker, that is by rank among the active heroes.
extern std::array<SpritePair, walker_count> party_walkabouts;

// Must follow any change to the active party. Also refreshes the hero tags.
void reload_party_walkabouts();
void free_party_walkabouts();

// The frame of a walkabout sprite. Any numbers give a valid one.
int walkabout_frame(Direction direction, int walk_counter);

// The walkers from back to front, given the y of each. Equals do not keep their order.
std::vector<int> walker_drawing_order(std::span<const int> y);

// These draw on the drawing page.
void cathero();
void draw_npc_walkabouts();
void draw_npc_debug_info();
