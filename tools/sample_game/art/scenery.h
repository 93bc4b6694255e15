// Maps are painted as whole pictures from a plan in text, and then cut into tiles.
//
// Equal tiles are stored once, so whatever is painted should repeat from cell to cell. A map is painted once
// for each moment of its animation; the tiles that differ between the moments become animated tiles.
#pragma once

#include "sample_game/art/painting.h"

namespace sample {

constexpr int moment_count = 3;

using Plan = std::vector<std::string>;

// From the bottom up. Walkers pass over the props and under their tops.
enum class Layer { water, land, paths, props, tops };
constexpr int layer_count = 5;

struct Scenery {
    const Plan& plan;
    int moment = 0;
    std::array<Artwork, layer_count> layers{};

    Artwork& operator[](Layer layer) { return layers[static_cast<int>(layer)]; }
};

using SceneryPainter = void (*)(Scenery&);

// Replaces the layers of the map, and gives each a tileset.
void paint_map(GameDef& game, int map, const Plan& plan, SceneryPainter paint);

// Stands a picture on each cell of that symbol, centred, with its foot on the cell's lower edge. Whatever
// is higher than `solid_rows` cells hides those who walk behind it.
void stand(Scenery& scenery, char symbol, const Artwork& picture, int solid_rows = 1);

// The grounds. Each covers the cells of the given symbols, with rounded edges.
void paint_water(Scenery& scenery, std::string_view symbols, Ramp ramp);
void paint_meadow(Scenery& scenery, std::string_view water_symbols);
void paint_paths(Scenery& scenery, std::string_view symbols);
void paint_cave(Scenery& scenery, std::string_view wall_symbols, std::string_view water_symbols);

// Floorboards wherever the plan has no wall, '#' for the walls that face the room, and darkness for blanks.
void paint_room(Scenery& scenery, Ramp wallpaper);

} // namespace sample
