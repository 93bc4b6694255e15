// Commands for the tilesets of the map's layers, and for their animations.

#include "script/commands/families.h"
#include "script/commands/silent_checks.h"
#include "world/map_drawing.h"
#include "world/tile_animation.h"

namespace {

// Null stands both for an invalid layer and for a layer with no tileset loaded. The pointer leads
// into layer_tilesets itself, so writes through it change the loaded tileset; callers must not
// delete it.
TilesetData* tileset_of_layer(int layer) {
    if (!valid_map_layer(layer))
        return nullptr;
    std::optional<TilesetData>& tileset = layer_tilesets[layer];
    return tileset ? &*tileset : nullptr;
}

void load_tilesets_of_header() {
    load_map_tilesets(layer_tilesets, gmap, TileAnimStart::in_step);
}

void load_into_default_layers(int tileset) {
    for (int layer = 0; layer < max_map_layers; ++layer) {
        // A 0 in the header marks a layer that uses the default. Layers with a tileset of their
        // own hold its number plus one and are passed over here.
        if (gmap[layer_tileset_index(layer)] == 0)
            load_layer_tileset(layer_tilesets, layer, tileset, TileAnimStart::in_step);
    }
}

// The header is left alone, so a negative tileset can bring back the map's own.
void loadtileset(int tileset, std::optional<int> layer) {
    // Only the upper limit is checked here, because a negative tileset is a request with a meaning
    // of its own further down.
    if (tileset > gen[gen_word::last_tileset])
        return;
    // A missing layer and a negative one are treated alike. A layer of 0 or more that is invalid,
    // or that comes with a negative tileset, loads nothing but still reaches the refresh.
    if (layer && *layer >= 0) {
        if (valid_map_layer(*layer) && tileset >= 0)
            load_layer_tileset(layer_tilesets, *layer, tileset, TileAnimStart::in_step);
    } else if (tileset >= 0) {
        load_into_default_layers(tileset);
    } else {
        load_tilesets_of_header();
    }
    refresh_layer_tilesets();
}

// A negative layer means the map's default tileset; a negative tileset makes a layer use that default.
void changetileset(int tileset, int layer) {
    if (tileset > gen[gen_word::last_tileset])
        return;
    // The stored number is shifted by one to keep 0 free for "use the default": tileset 4 is
    // stored as 5, -1 becomes 0, and -7 becomes -6, which is raised to 0.
    if (valid_map_layer(layer))
        gmap[layer_tileset_index(layer)] = max_int(wrapping_add(tileset, 1), 0);
    else if (layer < 0 && tileset >= 0)
        gmap[gmap_word::tileset] = tileset;
    // Unlike loadtileset, this writes the header first and then loads from it, so the order
    // matters: loading earlier would bring in the old tilesets. It also replaces what loadtileset
    // put into the layers.
    load_tilesets_of_header();
    refresh_layer_tilesets();
}

// The answer 0 can mean tileset 0 or no tileset at all.
int layertileset(int layer) {
    const TilesetData* tileset = tileset_of_layer(layer);
    return tileset ? tileset->number : 0;
}

// Shared by the getter and the setter, so both treat a bad layer, an unloaded tileset and a
// pattern out of range in the same way: the first answers 0, the second does nothing.
TileAnimState* animation_state(int pattern, int layer) {
    TilesetData* tileset = tileset_of_layer(layer);
    return tileset && valid_index(tileset->states, pattern) ? &tileset->states[pattern] : nullptr;
}

int gettileanimationoffset(int pattern, int layer) {
    const TileAnimState* state = animation_state(pattern, layer);
    return state ? state->offset : 0;
}

void settileanimationoffset(int pattern, int offset, int layer) {
    // The remainder keeps the size of the offset below tiles_per_tileset; a negative offset keeps
    // its sign.
    if (TileAnimState* state = animation_state(pattern, layer))
        state->offset = offset % tiles_per_tileset;
}

// Numbers from tiles_per_tileset upwards stand for animated tiles, in runs of tiles_per_pattern.
// For example, tiles_per_tileset + 2 * tiles_per_pattern + 3 is pattern 2, tile 3, and gives that
// pattern's first_tile + 3. Smaller numbers come back unchanged without a look at the layer.
int animationstarttile(int tile, int layer) {
    if (tile < tiles_per_tileset)
        return tile;
    const int animated = tile - tiles_per_tileset;
    const int pattern = animated / tiles_per_pattern;
    const TilesetData* tileset = tileset_of_layer(layer);
    if (!tileset || pattern >= tile_pattern_count)
        return 0;
    return tileset->patterns[pattern].first_tile + animated % tiles_per_pattern;
}

constexpr Command commands[] = {
    command<loadtileset>("loadtileset"),
    command<changetileset>("changetileset"),
    command<layertileset>("layertileset"),
    command<gettileanimationoffset>("gettileanimationoffset"),
    command<settileanimationoffset>("settileanimationoffset"),
    command<animationstarttile>("animationstarttile"),
};

} // namespace

CommandFamily tileset_commands() {
    return commands;
}
