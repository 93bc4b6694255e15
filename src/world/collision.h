// The geometry of walking: walls, meetings and the edges of the map. Each rule is a pure function of the
// map that it is given, which by default is the current one.
#pragma once

#include "gamedata/direction.h"
#include "gamedata/vehicles.h"
#include "graphics/tile_map.h"

// In pixels or in tiles, as each function says.
struct MapPoint {
    int x = 0;
    int y = 0;

    bool operator==(const MapPoint&) const = default;
};

// Motion counts the pixels still to walk, so its sign is opposite to the screen direction.
struct Motion {
    int xgo = 0;
    int ygo = 0;

    bool operator==(const Motion&) const = default;
    bool any() const { return xgo != 0 || ygo != 0; }
};

// A hero or an NPC, as far as collisions care.
struct Walker {
    MapPoint at; // pixels
    Motion motion;
};

struct MapShape {
    int wide = 0; // tiles
    int high = 0;
    bool wraps = false;
};

MapShape current_map_shape();

MapPoint tile_of(MapPoint pixel);
MapPoint pixel_of(MapPoint tile);

// No motion for an invalid direction.
Motion step_motion(Direction direction, int tiles = 1);

// Where the whole motion ends, whether or not that is on the map.
MapPoint destination_of(Walker walker);

// Walls and other walkers are tested only at the start of each tile.
bool at_tile_step_start(int go);
bool at_tile_step_start(Motion motion);

// The walker one tick later. It never walks past the end of its motion, and without speed gives it up.
Walker advance_walker(Walker walker, int speed);

// `unit` is 1 for a position in tiles and tile_size for one in pixels.
MapPoint step_ahead_wrapped(MapPoint from, Direction direction, int distance, int unit,
                            MapShape map = current_map_shape());
MapPoint crop_or_wrap_position(MapPoint position, int unit, MapShape map = current_map_shape());
MapPoint wrap_position_modulo(MapPoint position, int width, int height);

// Wraps or clamps the walker. Clamping stops its motion on that axis and gives true.
bool keep_walker_on_map(Walker& walker, MapShape map = current_map_shape());

// Outside the map every tile is walled on all sides.
int pass_byte_at(const TileMap& walls, MapPoint tile);

// Tests the two vehicle bits of a pass byte. A value that names no test gives the fallback.
bool vehicle_pass_check(VehicleRule rule, int pass_byte, bool fallback);

// What remains of a motion that starts on the tile. Tiles that meet the vehicle rule block as walls do.
Motion motion_past_walls(const TileMap& walls, MapShape map, MapPoint tile, Motion motion,
                         VehicleRule blocked_by = VehicleRule::by_default);

// The same on the current map, in place; true when anything was blocked.
bool test_walls_wrapped(MapPoint tile, Motion& motion, VehicleRule blocked_by = VehicleRule::by_default);

// Whether both stand on, or are stepping to, the same tile.
bool walkers_will_collide(Walker a, Walker b, MapShape map = current_map_shape());

// Diagonal neighbours touch too. Only a wrapping map heeds `reach`; on others it is always one tile.
bool walkers_touching(MapPoint a, MapPoint b, int reach, MapShape map = current_map_shape());
