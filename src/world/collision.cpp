/*
 * Works out how walkers step: what blocks them, where a step ends, what the map's edge does to
 * them and whether two of them meet. A motion holds the pixels still to go with the sign reversed,
 * so position minus motion is the destination everywhere here. The wall test removes a blocked
 * axis from a motion, and advancing uses up what is left until it reaches 0. Walls are looked up
 * by tile, while walkers are placed and moved by pixel.
 */
#include "world/collision.h"

#include "foundation/numbers.h"
#include "world/current_map.h"
#include "world/steps.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int all_walls =
    pass_bit::north_wall | pass_bit::east_wall | pass_bit::south_wall | pass_bit::west_wall;

int wall_on_side(Direction side) {
    switch (side) {
    case Direction::up:
        return pass_bit::north_wall;
    case Direction::right:
        return pass_bit::east_wall;
    case Direction::down:
        return pass_bit::south_wall;
    default:
        return pass_bit::west_wall;
    }
}

// A wall on either side of the shared edge blocks.
bool edge_blocked(const TileMap& walls, MapShape map, MapPoint tile, Direction side, VehicleRule blocked_by) {
    // Distance and unit are both 1 because this counts in tiles.
    const int here = pass_byte_at(walls, tile);
    const int there = pass_byte_at(walls, step_ahead_wrapped(tile, side, 1, 1, map));
    // The vehicle rule looks only at the tile ahead, and the false makes a rule that is not listed
    // block nothing.
    return (here & wall_on_side(side)) != 0 || (there & wall_on_side(opposite(side))) != 0 ||
           vehicle_pass_check(blocked_by, there, false);
}

void advance_axis(int& position, int& go, int speed) {
    // The clamp shortens the last move so that it ends exactly on the destination: 20 pixels at
    // speed 8 go as 8, 8 and 4.
    const int distance = std::clamp(go, -speed, speed);
    position = wrapping_sub(position, distance);
    go -= distance;
}

bool clamp_axis(int& position, int& go, int tiles) {
    // Positions are top left corners, so the last one allowed is a whole tile short of the map's
    // far edge.
    const int clamped = clamp_int(position, 0, (tiles - 1) * tile_size);
    if (clamped == position)
        return false;
    position = clamped;
    go = 0;
    return true;
}

int destination_tile(int position, int go) {
    // Only the next tile counts, however long the walk. With tiles of 20, a walker at 100 with 60
    // to go gives 80 / 20 = 4.
    return wrapping_sub(position, std::clamp(go, -tile_size, tile_size)) / tile_size;
}

// Every walking NPC is tested against all the others, so the remainder is taken only when it can be 0.
bool same_tile(int a, int b, int tiles, bool wraps) {
    return a == b || (wraps && std::abs(a - b) >= tiles && (a - b) % tiles == 0);
}

// On a map that does not wrap, the reach is ignored and one tile is the limit. On one that wraps,
// with 1000 pixels and a reach of 20, a gap of 5 across the seam is a distance of 995, and 995 %
// 980 = 15 is within reach.
bool within_reach(int a, int b, int reach, int tiles, bool wraps) {
    const std::int64_t distance = std::abs(std::int64_t{a} - b);
    if (!wraps)
        return distance <= tile_size;
    // With the map shortened by the reach, those who meet across its seam come out close too.
    return distance % std::max(tiles * tile_size - reach, 1) <= reach;
}

} // namespace

MapShape current_map_shape() {
    return {.wide = map_wide, .high = map_high, .wraps = map_wraps()};
}

MapPoint tile_of(MapPoint pixel) {
    return {pixel.x / tile_size, pixel.y / tile_size};
}

MapPoint pixel_of(MapPoint tile) {
    return {wrapping_mul(tile.x, tile_size), wrapping_mul(tile.y, tile_size)};
}

// The sign is opposite to the direction: two tiles of 20 pixels to the right give an xgo of -40.
Motion step_motion(Direction direction, int tiles) {
    return {.xgo = wrapping_mul(-step_x(direction) * tile_size, tiles),
            .ygo = wrapping_mul(-step_y(direction) * tile_size, tiles)};
}

MapPoint destination_of(Walker walker) {
    return {wrapping_sub(walker.at.x, walker.motion.xgo), wrapping_sub(walker.at.y, walker.motion.ygo)};
}

// True while a whole number of tiles remains, such as 40 or 20 with tiles of 20, but not 12. A
// walker in the middle of a tile step is therefore not tested for walls again.
bool at_tile_step_start(int go) {
    return go != 0 && go % tile_size == 0;
}

bool at_tile_step_start(Motion motion) {
    return at_tile_step_start(motion.xgo) || at_tile_step_start(motion.ygo);
}

Walker advance_walker(Walker walker, int speed) {
    // Without speed the rest of the walk is dropped. A negative speed must not get further,
    // because std::clamp requires its lower bound not to exceed the upper.
    if (speed <= 0)
        return {.at = walker.at, .motion = {}};
    advance_axis(walker.at.x, walker.motion.xgo, speed);
    advance_axis(walker.at.y, walker.motion.ygo, speed);
    return walker;
}

// On a map that does not wrap, the result may lie outside it; pass_byte_at has an answer for such
// tiles.
MapPoint step_ahead_wrapped(MapPoint from, Direction direction, int distance, int unit, MapShape map) {
    step_in_direction(from.x, from.y, direction, distance);
    return map.wraps ? crop_or_wrap_position(from, unit, map) : from;
}

// The unit is 1 for a position in tiles and tile_size for one in pixels.
MapPoint crop_or_wrap_position(MapPoint position, int unit, MapShape map) {
    if (map.wraps)
        return wrap_position_modulo(position, map.wide * unit, map.high * unit);
    return {clamp_int(position.x, 0, (map.wide - 1) * unit), clamp_int(position.y, 0, (map.high - 1) * unit)};
}

MapPoint wrap_position_modulo(MapPoint position, int width, int height) {
    return {floor_mod(position.x, width), floor_mod(position.y, height)};
}

// True means that an edge stopped the walker on at least one axis. Wrapping stops nobody, so the
// motion is kept and the result is false.
bool keep_walker_on_map(Walker& walker, MapShape map) {
    if (map.wraps) {
        walker.at = crop_or_wrap_position(walker.at, tile_size, map);
        return false;
    }
    // Both axes are clamped before the results are joined, as a direct || would skip the second
    // once the first was true.
    const bool clamped_x = clamp_axis(walker.at.x, walker.motion.xgo, map.wide);
    const bool clamped_y = clamp_axis(walker.at.y, walker.motion.ygo, map.high);
    return clamped_x || clamped_y;
}

int pass_byte_at(const TileMap& walls, MapPoint tile) {
    // Outside the wall map all four sides are walled, which blocks a step over the border of a map
    // that does not wrap.
    return walls.contains(tile.x, tile.y) ? readblock(walls, tile.x, tile.y) : all_walls;
}

bool vehicle_pass_check(VehicleRule rule, int pass_byte, bool fallback) {
    const bool a = (pass_byte & pass_bit::vehicle_a) != 0;
    const bool b = (pass_byte & pass_bit::vehicle_b) != 0;
    switch (rule) {
    case VehicleRule::a:
        return a;
    case VehicleRule::b:
        return b;
    case VehicleRule::a_and_b:
        return a && b;
    case VehicleRule::a_or_b:
        return a || b;
    case VehicleRule::not_a:
        return !a;
    case VehicleRule::not_b:
        return !b;
    case VehicleRule::neither:
        return !a && !b;
    case VehicleRule::always:
        return true;
    default:
        return fallback;
    }
}

// Each axis is tested by itself, so a diagonal walker that meets a wall on one keeps moving along
// the other.
Motion motion_past_walls(const TileMap& walls, MapShape map, MapPoint tile, Motion motion,
                         VehicleRule blocked_by) {
    const auto blocked = [&](int go, Direction when_positive) {
        const Direction side = go > 0 ? when_positive : opposite(when_positive);
        return at_tile_step_start(go) && edge_blocked(walls, map, tile, side, blocked_by);
    };
    return {.xgo = blocked(motion.xgo, Direction::left) ? 0 : motion.xgo,
            .ygo = blocked(motion.ygo, Direction::up) ? 0 : motion.ygo};
}

// The shortened motion is written back to the caller, and true means that a wall took at least one
// axis.
bool test_walls_wrapped(MapPoint tile, Motion& motion, VehicleRule blocked_by) {
    const Motion wanted = motion;
    motion = motion_past_walls(pass_map, current_map_shape(), tile, wanted, blocked_by);
    return motion != wanted;
}

// Only the tiles being entered are compared, so two walkers that trade places do not collide.
bool walkers_will_collide(Walker a, Walker b, MapShape map) {
    return same_tile(destination_tile(a.at.x, a.motion.xgo), destination_tile(b.at.x, b.motion.xgo), map.wide,
                     map.wraps) &&
           same_tile(destination_tile(a.at.y, a.motion.ygo), destination_tile(b.at.y, b.motion.ygo), map.high,
                     map.wraps);
}

bool walkers_touching(MapPoint a, MapPoint b, int reach, MapShape map) {
    return within_reach(a.x, b.x, reach, map.wide, map.wraps) &&
           within_reach(a.y, b.y, reach, map.high, map.wraps);
}
