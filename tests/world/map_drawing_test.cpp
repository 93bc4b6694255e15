/*
 * Runs small games for a few ticks and reads single pixels of the picture to learn what lies on
 * top at a spot. Tiles and sprite frames each have their own colour, so one pixel names the tile
 * or the facing of the walker that was drawn last. The tests change the running game through its
 * globals, such as gmap, gen, npc_instances and vehicle_state. A change shows only in a later
 * frame, which is why next_color ticks before it reads.
 */
#include "foundation/numbers.h"
#include "game_builder/game_writer.h"
#include "game_builder/starter_game.h"
#include "game_builder/text_maps.h"
#include "graphics/pages.h"
#include "support/play.h"
#include "world/current_map.h"
#include "world/hero_movement.h"
#include "world/map_drawing.h"
#include "world/npc_movement.h"
#include "world/party.h"
#include "world/tile_animation.h"
#include "world/vehicles.h"
#include "world/walker_drawing.h"

#include <gtest/gtest.h>

namespace {

// In the starter game each tile and each frame of a sprite has a colour of its own.
constexpr int tile_color(int tile) {
    return tile + 1;
}
constexpr int walker_color(Direction facing) {
    // Directions are two colours apart, and this gives the first of the two, so a walker must
    // stand in its first frame to match.
    return 201 + 2 * static_cast<int>(facing);
}

constexpr int rug = 20;
constexpr int roof = 30;
constexpr int first_animated_tile = 160;

// The leader stands on a rug, under a roof. Tile "*" is animated.
GameDef layered_game(const std::vector<std::string>& rows) {
    MapLegend legend = plain_legend();
    // The three tiles go to layers 0, 1 and 2, from the floor up.
    legend['@'].tiles = {plain_tile::floor, rug, roof};
    legend['*'].tiles = {first_animated_tile};
    GameDef game = starter_game();
    add_map(game, rows, legend);
    // Bit 0 stands for the rug's layer and bit 1 for the roof's: with 0b01 the rug still shows and
    // the roof is gone.
    game.maps[0].header[gmap_word::layer_visibility_bits] = 0b11;
    return game;
}

std::string written(const GameDef& game) {
    return write_game(game, "draw.rpg");
}

// The middle of a tile of the screen, one frame on.
int next_color(Play& game, int x, int y) {
    game.tick();
    // For x = 1, y = 0 this reads pixel (30, 10). The middle matters because sprites leave their
    // corners clear.
    return game.picture().at(x * tile_size + 10, y * tile_size + 10);
}

} // namespace

TEST(MapDrawing, PutsWalkersBetweenTheLayersThatTheMapNames) {
    Play game(written(layered_game({"@"})));
    EXPECT_EQ(next_color(game, 0, 0), tile_color(roof));
    gmap[gmap_word::layer_visibility_bits] = 0b01;
    EXPECT_EQ(next_color(game, 0, 0), walker_color(Direction::down));
    // No new tick is needed: this is the frame just read, at a corner where the sprite lets the
    // rug through.
    EXPECT_EQ(game.picture().at(0, 0), tile_color(rug));

    // Both numbers are extremes: all bits are set, even for layers the map lacks, and every layer
    // counts as below the walkers, so not even the roof hides the leader.
    gmap[gmap_word::layer_visibility_bits] = -1;
    gmap[gmap_word::layers_below_walkers] = int32_max;
    EXPECT_EQ(next_color(game, 0, 0), walker_color(Direction::down));
    gmap[gmap_word::layer_visibility_bits] = 0b01;
    // Now no layer above the floor goes below the walkers, so the rug covers the leader.
    gmap[gmap_word::layers_below_walkers] = int32_min;
    EXPECT_EQ(next_color(game, 0, 0), tile_color(rug));
}

TEST(MapDrawing, CoversWalkersWithOverheadTilesUnlessSuspended) {
    Play game(written(layered_game({"@^"})));
    game.walk(Key::right);
    EXPECT_EQ(next_color(game, 1, 0), tile_color(plain_tile::overhead));
    set_suspended(Suspend::overlay, true);
    // The step may have ended in the other frame, whose colour walker_color does not give.
    hero_walkframe[leader] = 0;
    EXPECT_EQ(next_color(game, 1, 0), walker_color(Direction::right));
    // The overhead tile is still drawn, but beneath the walker, so it shows at the sprite's clear
    // corner.
    EXPECT_EQ(game.picture().at(20, 0), tile_color(plain_tile::overhead));
}

TEST(MapDrawing, ScrollsTilesAndWalkersTogetherRoundAWrappingMap) {
    GameDef definition = starter_game({"@..................a", "...................#"});
    definition.maps[0].header[gmap_word::edge_mode] = static_cast<int>(EdgeMode::wrap);
    definition.maps[0].npcs[0].dir = Direction::left;
    Play game(written(definition));
    game.tick();
    // The leader at column 0 is drawn at x 150 to 169. Column 19 wraps to the place of column -1,
    // x 130 to 149, so the NPC's middle is at 140 and the wall below it ends at 149.
    EXPECT_EQ(game.picture().at(160, 100), walker_color(Direction::down));
    EXPECT_EQ(game.picture().at(140, 100), walker_color(Direction::left));
    EXPECT_EQ(game.picture().at(149, 110), tile_color(plain_tile::wall));
    EXPECT_EQ(game.picture().at(150, 110), tile_color(plain_tile::floor));
}

TEST(MapDrawing, OrdersHeroesAndNpcsAndHidesRiders) {
    Play game(written(starter_game({"", "@a"})));
    // This puts the NPC on the leader's own tile, facing another way so that the colour tells
    // which of them is on top.
    npc_instances[0] = {.y = tile_size, .id = 1, .dir = Direction::left};
    EXPECT_EQ(next_color(game, 0, 1), walker_color(Direction::down));
    gmap[gmap_word::walker_order] = static_cast<int>(WalkerOrder::npcs_over_heroes);
    EXPECT_EQ(next_color(game, 0, 1), walker_color(Direction::left));

    add_hero_to_slot(1, 3);
    reload_party_walkabouts();
    hero_x[trail_slot(1)] = 3 * tile_size;
    // The second hero has a place on the map but is not drawn until the party walks as a
    // caterpillar.
    EXPECT_EQ(next_color(game, 3, 1), tile_color(plain_tile::floor));
    set_preference(Preference::caterpillar_party, true);
    EXPECT_EQ(next_color(game, 3, 1), walker_color(Direction::down));

    vehicle_state = {.active = true, .npc = 0};
    hero_z[leader] = tile_size;
    EXPECT_EQ(next_color(game, 3, 1), tile_color(plain_tile::floor));
    // A height of one tile lifts the picture from row 1 to row 0, while the shadow stays on the
    // ground at y 35.
    EXPECT_EQ(game.picture().at(10, 10), walker_color(Direction::down));
    EXPECT_EQ(game.picture().at(10, 35), ui_colors[ui_color::shadow]);
    vehicle_state.vehicle.show_party = true;
    EXPECT_EQ(next_color(game, 3, 1), walker_color(Direction::down));
}

TEST(MapDrawing, ShowsTheMapNameForItsTime) {
    GameDef definition = starter_game({"@"});
    definition.maps[0].name = "Meadow";
    definition.maps[0].header[gmap_word::name_ticks] = 10;
    Play game(written(definition));
    game.tick(map_name_ticks);
    // The name is still there in the last of these ticks and gone one tick later.
    EXPECT_TRUE(game.shows("Meadow"));
    game.tick();
    EXPECT_FALSE(game.shows("Meadow"));
}

TEST(MapDrawing, AnimatesTilesRoundTheTilesetButNotUnderABackdrop) {
    using enum TileAnimOp;
    GameDef definition = layered_game({"@*"});
    definition.tilesets[0].patterns[0] = {
        .first_tile = 1, .ops = {left, wait, left, wait}, .arguments = {1, 1, 1, 1}};
    Play game(written(definition));
    load_map_tilesets(layer_tilesets, gmap, TileAnimStart::restart);
    // From tile 1 a step left gives 0, and the next wraps to 159, the end of the tileset. The
    // pattern then starts over from tile 1, so its first step gives 0 again, not 158.
    for (const int tile : {1, 0, 159, 0})
        EXPECT_EQ(next_color(game, 1, 0), tile_color(tile));

    gen[gen_word::script_backdrop] = 1;
    game.tick();
    gen[gen_word::script_backdrop] = 0;
    // The tick under the backdrop took no step: had it done so, 159 would have passed unseen and
    // this would be tile 0.
    EXPECT_EQ(next_color(game, 1, 0), tile_color(159));

    load_map_tilesets(layer_tilesets, gmap, TileAnimStart::in_step);
    // Loading in step goes on with the pattern, where a restart would show tile 1.
    EXPECT_EQ(next_color(game, 1, 0), tile_color(0));
    EXPECT_EQ(layer_tilesets[0]->states[0].offset, layer_tilesets[7]->states[0].offset);
}

TEST(MapDrawing, TheCentreViewDrawsOnTheShownPage) {
    Play game(written(starter_game({"@"})));
    const ScopedPage view(center_view_page());
    page_fill(view.number(), 77);
    page_present(vpage);
    // Nothing copies the view to vpage before it is presented, so both must share their pixels,
    // down to the last one of the 320 by 200 picture.
    EXPECT_EQ(game.picture().at(319, 199), 77);
}
