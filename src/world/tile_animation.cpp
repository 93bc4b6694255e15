/*
 * Keeps one tileset record for each map layer and runs the patterns that shift its animated tiles.
 * A tick passes from the layers to their patterns, and each pattern performs steps until one makes
 * it wait or the limit for a tick is reached. The outcome is a tile offset in the pattern's state.
 * Loading reuses the tiles and patterns of a layer whose tileset stays the same, but sets the
 * animation states afresh.
 */
#include "world/tile_animation.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "gamedata/map_header.h"
#include "gamedata/tile_animation_file.h"
#include "graphics/sprite_files.h"
#include "world/tags.h"

#include <algorithm>

LayerTilesets layer_tilesets;

namespace {

// A pattern need not contain a wait, and must not hold up the game then.
constexpr int max_steps_per_tick = 10;

// Tiles are numbered row by row, so moving up or down by one skips a whole row of tileset_columns.
// Steps that do not move give 0, which lets the caller add the result without a test.
int tiles_moved_by(TileAnimOp op, int distance) {
    switch (op) {
    case TileAnimOp::up:
        return -tileset_columns * distance;
    case TileAnimOp::down:
        return tileset_columns * distance;
    case TileAnimOp::right:
        return distance;
    case TileAnimOp::left:
        return -distance;
    default:
        return 0;
    }
}

void perform_step(TileAnimState& state, const TileAnimPattern& pattern) {
    const TileAnimOp op = pattern.ops[state.step];
    const int argument = pattern.arguments[state.step];

    // An empty pattern keeps its offset, which is then for scripts to set.
    if (op == TileAnimOp::end && state.step == 0)
        return;
    // The end of a pattern and a failed tag condition both start it over with a fresh state, so
    // the offset it had built up is lost.
    if (op == TileAnimOp::end || (op == TileAnimOp::if_tag && !check_tag_condition(argument, false))) {
        state = {};
        return;
    }
    if (op == TileAnimOp::wait)
        state.wait = argument;
    state.offset = wrapping_add(state.offset, tiles_moved_by(op, argument));
    // A pattern that fills its last step without an end comes back to the first one too, but keeps
    // its offset, so its movement adds up from round to round.
    state.step = (state.step + 1) % tile_pattern_steps;
}

void animate_pattern(TileAnimState& state, const TileAnimPattern& pattern) {
    // Stopping freezes the pattern: wait, step and offset stay as they are, and it goes on from
    // there later.
    if (check_tag_condition(pattern.stop_condition, false))
        return;
    // The count goes down before any step runs. After a wait of 3 the next step comes three ticks
    // later, and a wait of 0 does not pause at all.
    state.wait = std::max(state.wait - 1, 0);
    for (int steps = 0; steps < max_steps_per_tick && state.wait == 0; ++steps)
        perform_step(state, pattern);
}

TileAnimStates states_of_twin(const LayerTilesets& slots, int layer, int tileset) {
    for (int other = 0; other < size_of(slots); ++other) {
        const std::optional<TilesetData>& twin = slots[other];
        if (other != layer && twin && twin->number == tileset)
            return twin->states;
    }
    return {};
}

} // namespace

void animate_tileset(TileAnimStates& states, const TileAnimPatterns& patterns) {
    for (int pattern = 0; pattern < tile_pattern_count; ++pattern)
        animate_pattern(states[pattern], patterns[pattern]);
}

void animate_tilesets(LayerTilesets& slots) {
    for (std::optional<TilesetData>& slot : slots) {
        if (slot)
            animate_tileset(slot->states, slot->patterns);
    }
}

int layer_tileset_index(int layer) {
    return gmap_word::layer_tileset(layer);
}

void load_layer_tileset(LayerTilesets& slots, int layer, int tileset, TileAnimStart start) {
    std::optional<TilesetData>& slot = slots[layer];
    // The tiles and patterns are read only when the tileset changes.
    if (!slot || slot->number != tileset) {
        slot = TilesetData{.number = tileset, .tiles = tileset_fetch(tileset)};
        loadtanim(tileset, slot->patterns);
    }
    // A layer that keeps its tileset also loses its old states here: without a twin, even an
    // in-step start begins anew.
    slot->states = start == TileAnimStart::in_step ? states_of_twin(slots, layer, tileset) : TileAnimStates{};
}

void load_map_tilesets(LayerTilesets& slots, std::span<const int> map_header, TileAnimStart start) {
    for (int layer = 0; layer < size_of(slots); ++layer)
        load_layer_tileset(slots, layer, map_layer_tileset(map_header, layer), start);
}

void free_map_tilesets(LayerTilesets& slots) {
    slots.fill(std::nullopt);
}

std::vector<const TilesetData*> tileset_pointers(const LayerTilesets& slots) {
    std::vector<const TilesetData*> pointers;
    // Empty slots are added as null so that an index in the result is still the layer's number.
    // The pointers lead into the slots themselves and hold only as long as those records do.
    for (const std::optional<TilesetData>& slot : slots)
        pointers.push_back(slot ? &*slot : nullptr);
    return pointers;
}

void dump_layer_tilesets(const LayerTilesets& slots) {
    for (int layer = 0; layer < size_of(slots); ++layer) {
        const std::optional<TilesetData>& slot = slots[layer];
        debug("{}: {}", layer, slot ? std::to_string(slot->number) : "NULL");
    }
}
