// Water, grass, paths, rock and floors.
#include "sample_game/art/scenery.h"

#include <cmath>

namespace sample {
namespace {

// Beyond the plan, its edge goes on.
char symbol_at(const Plan& plan, int column, int row) {
    // Each row clamps by its own length, so rows may differ. The plan needs at least one row and
    // every row at least one character, or there is nothing to clamp to.
    const std::string& line = plan[clamp_int(row, 0, size_of(plan) - 1)];
    return line[clamp_int(column, 0, size_of(line) - 1)];
}

// Noise that is the same in every cell.
double grain(int x, int y, int seed = 0) {
    // The wrap also brings negative coordinates into 0 to tile_size - 1, so callers may look a
    // pixel beyond an edge and still read the matching pattern.
    return noise(floor_mod(x, tile_size), floor_mod(y, tile_size), seed);
}

// The cells of some symbols, as a ground with a soft and slightly ragged edge.
class Region {
public:
    Region(const Plan& plan, std::string_view symbols) : plan_(plan) {
        for (const char symbol : symbols)
            member_[symbol] = true;
    }

    // 1 in the middle of the region's cells, and 0 in the middle of the others.
    double depth(int x, int y) const {
        // Blends the four cells whose middles surround the pixel. The shift by half a tile picks
        // the one up and to the left. With a tile_size of 20, x = 25 gives column 0 and across =
        // 15.5 / 20 = 0.775, so column 1 weighs more.
        const int column = floor_div(x - tile_size / 2, tile_size);
        const int row = floor_div(y - tile_size / 2, tile_size);
        const double across = (floor_mod(x - tile_size / 2, tile_size) + 0.5) / tile_size;
        const double down = (floor_mod(y - tile_size / 2, tile_size) + 0.5) / tile_size;
        return std::lerp(std::lerp(cell(column, row), cell(column + 1, row), across),
                         std::lerp(cell(column, row + 1), cell(column + 1, row + 1), across), down);
    }

    // The edge keeps a little inside the cells, so that fewer of their neighbours need tiles of their own.
    bool covers(int x, int y) const {
        // On a straight border depth is 0.5, and the limit wanders from 0.56 to 0.65 in blocks of
        // two by two pixels. In a corner between three member cells, depth passes 0.65 even in the
        // fourth cell, so has_cell_at() is needed to keep the region out of it.
        const double inside = depth(x, y);
        return inside > 0.5 && has_cell_at(x, y) && inside > 0.56 + 0.09 * grain(x & ~1, y & ~1);
    }

    // Square cells, without the soft edge that covers() gives.
    bool has_cell_at(int x, int y) const {
        return cell(floor_div(x, tile_size), floor_div(y, tile_size)) > 0;
    }

private:
    // A number and not a bool, because depth() blends it.
    double cell(int column, int row) const { return member_[symbol_at(plan_, column, row)] ? 1 : 0; }

    // Only a reference is held, so the plan must outlive the region.
    const Plan& plan_;
    // All false to begin with, so a symbol that was not named counts as outside.
    std::array<bool, 256> member_{};
};

// Two glints in each cell swell and fade in turn.
bool glints(int x, int y, int moment) {
    // Age 0 is one pixel, age 1 a line of three, and age 2 a line of five whose middle three sit a
    // pixel higher, as a small arch.
    const auto glint = [&](int column, int row, int age) {
        const int along = x % tile_size - column;
        return std::abs(along) <= age && y % tile_size == row - (age == 2 && std::abs(along) < 2 ? 1 : 0);
    };
    // The second glint runs one moment ahead and wraps round with the animation.
    return glint(5, 5, moment) || glint(14, 15, (moment + 1) % moment_count);
}

// The face of a shore, which shows where there is water just below the land.
int bank_color(const Region& water_cells, int x, int y, Ramp ramp) {
    if (!water_cells.has_cell_at(x, y))
        return clear;
    // Looks up to three pixels up for land inside a water cell. Right under the edge the color is
    // ramp[3], then ramp[2] and ramp[1]. Further down it stays clear, and the land layer is left
    // unpainted there.
    for (int drop = 1; drop <= 3; ++drop)
        if (water_cells.has_cell_at(x, y - drop) && !water_cells.covers(x, y - drop))
            return ramp[4 - drop];
    return clear;
}

// One speck of noise marks three pixels, itself and the two diagonally above it, which makes a
// small v.
int grass_color(int x, int y) {
    const auto tuft = [&](int dx, int dy) { return grain(x + dx, y + dy, 3) < 0.012; };
    if (tuft(0, 0) || tuft(1, 1) || tuft(-1, 1))
        return grass[3];
    return grain(x, y, 4) < 0.02 ? grass[5] : grass[4];
}

// A pebble is two pixels wide, because x is rounded down to even. The row under it asks for the
// same grain at y - 1 and turns darker as its shadow.
int cave_floor_color(int x, int y) {
    if (grain(x & ~1, y, 5) < 0.025)
        return rock[5];
    return grain(x & ~1, y - 1, 5) < 0.025 || grain(x, y, 6) < 0.03 ? rock[3] : rock[4];
}

int cave_wall_color(const Region& walls, int x, int y) {
    // Measures how far the wall's foot is below the pixel. Anything nearer than this belongs to
    // the upright face, the rest to the top of the wall.
    constexpr int face_height = 14;
    for (int below = 1; below <= face_height; ++below)
        if (!walls.covers(x, y + below)) {
            // The streak is constant over blocks two wide and five tall. The shade below the lip
            // climbs with the height, and stays within rock[1] to rock[5] even after dithering.
            const double streak = grain(x & ~1, y / 5 * 5, 7);
            return below == 1             ? rock[0]
                   : below == face_height ? rock[6]
                                          : dithered(rock, 0.8 + below / 6.0 + streak * 1.4, x, y);
        }
    // No look downwards is needed, since the face has already taken every pixel near a lower edge.
    const bool rim = !walls.covers(x - 2, y) || !walls.covers(x + 2, y) || !walls.covers(x, y - 2);
    return rim ? rock[2] : grain(x & ~1, y, 8) < 0.04 ? rock[1] : rock[0];
}

int floorboard_color(int x, int y) {
    // The last of five rows is the gap between boards. Joints move by 15 pixels from board to
    // board and repeat after four boards.
    constexpr int board = 5;
    if (y % board == board - 1 || (x + y / board % 4 * 15) % (2 * tile_size) == 0)
        return sand[3];
    return grain(x / 4 * 4, y, 9) < 0.06 ? sand[5] : sand[4];
}

// By the height above the floor: skirting, panels, a rail, and striped paper under a beam.
int room_wall_color(int x, int height, Ramp wallpaper) {
    // The tests run from the ends inwards, and each relies on those before it.
    if (height < 2 || height >= 2 * tile_size - 3)
        return wood[1];
    if (height < 12)
        return wood[x % 5 == 0 ? 2 : 3];
    if (height < 14)
        return wood[height == 13 ? 5 : 2];
    return x % 10 < 2 ? wallpaper[5] : cream[5];
}

} // namespace

void paint_water(Scenery& scenery, std::string_view symbols, Ramp ramp) {
    const Region pool(scenery.plan, symbols);
    fill(scenery[Layer::water], [&](int x, int y) {
        if (!pool.has_cell_at(x, y))
            return clear;
        const double depth = pool.depth(x, y);
        // Land reaches no deeper than 0.65 and this band ends at 0.69 or more, so some of it shows
        // in every moment, widening as the moment grows.
        if (depth < 0.69 + 0.045 * scenery.moment)
            return ramp[6];
        if (depth < 0.97)
            return ramp[4];
        return ramp[glints(x, y, scenery.moment) ? 5 : 3];
    });
}

void paint_meadow(Scenery& scenery, std::string_view water_symbols) {
    const Region pool(scenery.plan, water_symbols);
    fill(scenery[Layer::land], [&](int x, int y) {
        if (pool.covers(x, y))
            return bank_color(pool, x, y, sand);
        // The dark lip is land that touches open water. It is kept to water cells, so the cells
        // around them hold plain grass.
        const bool brink = pool.has_cell_at(x, y) && (pool.covers(x - 1, y) || pool.covers(x + 1, y) ||
                                                      pool.covers(x, y - 1) || pool.covers(x, y + 1));
        return brink ? grass[2] : grass_color(x, y);
    });
}

void paint_paths(Scenery& scenery, std::string_view symbols) {
    const Region path(scenery.plan, symbols);
    fill(scenery[Layer::paths], [&](int x, int y) {
        if (!path.covers(x, y))
            return clear;
        // Only the upper and left edges are darkened, so the path looks sunk into the ground.
        if (!path.covers(x, y - 1) || !path.covers(x - 1, y))
            return sand[3];
        if (grain(x & ~1, y, 1) < 0.02)
            return sand[6];
        return grain(x & ~1, y - 1, 1) < 0.02 || grain(x, y, 2) < 0.02 ? sand[4] : sand[5];
    });
}

void paint_cave(Scenery& scenery, std::string_view wall_symbols, std::string_view water_symbols) {
    const Region pool(scenery.plan, water_symbols);
    const Region walls(scenery.plan, wall_symbols);
    fill(scenery[Layer::land], [&](int x, int y) {
        return pool.covers(x, y) ? bank_color(pool, x, y, rock) : cave_floor_color(x, y);
    });
    // Walls go on a layer of their own, with the floor painted on beneath them.
    fill(scenery[Layer::paths],
         [&](int x, int y) { return walls.covers(x, y) ? cave_wall_color(walls, x, y) : clear; });
}

void paint_room(Scenery& scenery, Ramp wallpaper) {
    const Region outside(scenery.plan, " ");
    const Region wall(scenery.plan, "#WHL");
    fill(scenery[Layer::land], [&](int x, int y) {
        if (outside.has_cell_at(x, y)) {
            // Looks at the four diagonal pixels at this distance, which finds both straight edges
            // and corners of the room.
            const auto near = [&](int reach) {
                return !outside.has_cell_at(x - reach, y - reach) ||
                       !outside.has_cell_at(x + reach, y - reach) ||
                       !outside.has_cell_at(x - reach, y + reach) ||
                       !outside.has_cell_at(x + reach, y + reach);
            };
            return near(1) ? wood[1] : near(4) ? wood[2] : night[0];
        }
        if (!wall.has_cell_at(x, y))
            return darker(floorboard_color(x, y), wall.has_cell_at(x, y - 3) ? 1 : 0);
        // A wall is drawn as two cells high. With a tile_size of 20, the top row of the upper cell
        // gets height 39 and the bottom row of the lower one gets 0.
        const int rows_below = wall.has_cell_at(x, y + tile_size) ? 1 : 0;
        return room_wall_color(x, (rows_below + 1) * tile_size - 1 - y % tile_size, wallpaper);
    });
}

} // namespace sample
