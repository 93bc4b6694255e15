// Maps drawn as text, one character for each tile.
#pragma once

#include "game_builder/game_def.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

constexpr int all_walls =
    pass_bit::north_wall | pass_bit::east_wall | pass_bit::south_wall | pass_bit::west_wall;

// What one character stands for.
struct MapCell {
    std::vector<int> tiles; // from layer 0 up
    int pass = 0;
    int foes = 0; // a formation set + 1
    int zone = 0;
    std::optional<int> door;
    std::optional<int> npc; // an instance of this definition, facing down
    bool start = false;     // where a new game begins
};

using MapLegend = std::map<char, MapCell>;

// The tiles of the starter game's tileset that the plain legend uses.
namespace plain_tile {
constexpr int floor = 0;
constexpr int wall = 1;
constexpr int water = 2;
constexpr int harm = 3;
constexpr int overhead = 4;
constexpr int door = 5;
constexpr int wilds = 6;
} // namespace plain_tile

//   .  floor        #  wall       ~  water (vehicle bit A, walled shore) ,  battles of formation set 0
//   @  the start    !  harm       ^  overhead                            =  zone 1
//   0 to 9  doors                 a to z  NPCs of definitions 0 to 25
MapLegend plain_legend();

// Adds a map and returns its number. Short rows, and maps below the smallest size, are filled up with '.'.
// NPC instances take their slots in reading order, and each letter used gets a blank definition.
// Tiles with vehicle bit A lose the walls between them, so that a boat can sail there.
int add_map(GameDef& game, const std::vector<std::string>& rows, const MapLegend& legend = plain_legend());

struct DoorPlace {
    int map = 0;
    int door = 0;
};

void link_doors_both_ways(GameDef& game, DoorPlace one, DoorPlace other);
