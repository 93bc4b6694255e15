/*
 * Runs the walking, collision, camera and tile animation functions on small hand-made maps and
 * compares the results with worked-out numbers. Maps and walkers passed as values stay inside one
 * test, but hero positions, NPC instances, the camera, gen, gmap and the tags are globals that
 * nothing here resets. A test therefore sets what it needs, and some expectations count on globals
 * that still hold zero. Tiles are 20 pixels wide and high, and positive motion runs left and up.
 */
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/map_header.h"
#include "gamedata/tile_map_file.h"
#include "world/camera.h"
#include "world/collision.h"
#include "world/current_map.h"
#include "world/hero_movement.h"
#include "world/npc_movement.h"
#include "world/tags.h"
#include "world/tile_animation.h"
#include "world/walker_drawing.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

constexpr MapShape cropped{.wide = 16, .high = 10};
constexpr MapShape wrapping{.wide = 16, .high = 10, .wraps = true};

Walker on_tile(int x, int y, Motion motion = {}) {
    return {.at = pixel_of({x, y}), .motion = motion};
}

TileMap open_ground() {
    TileMap walls;
    CleanTilemap(walls, cropped.wide, cropped.high);
    return walls;
}

// Asks for one step and sees whether motion_past_walls() leaves any of it; a blocked axis comes
// back as 0.
bool can_step(const TileMap& walls, MapShape map, MapPoint tile, Direction direction,
              VehicleRule blocked_by = VehicleRule::by_default) {
    return motion_past_walls(walls, map, tile, step_motion(direction), blocked_by).any();
}

void use_map(int wide, int high, EdgeMode edges) {
    map_wide = wide;
    map_high = high;
    gmap[gmap_word::edge_mode] = static_cast<int>(edges);
}

MapPoint camera() {
    return {camera_x, camera_y};
}

// Arguments left out of the braces are 0, so all four words are overwritten each time.
void aim_camera(CameraMode mode, std::array<int, 4> arguments) {
    set_camera_mode(mode);
    std::ranges::copy(arguments, gen.begin() + gen_word::camera_arguments);
}

// One state lives through all ticks, so entry n is the offset after n + 1 calls.
std::vector<int> offsets_over_time(const TileAnimPattern& pattern, int ticks, TileAnimState start = {}) {
    TileAnimStates states{start};
    std::vector<int> offsets;
    for (int tick = 0; tick < ticks; ++tick) {
        animate_tileset(states, {pattern});
        offsets.push_back(states[0].offset);
    }
    return offsets;
}

} // namespace

TEST(Walls, BlockFromEitherSideOfTheirEdgeAndNowhereElse) {
    // A wall can be stored on either tile of an edge: going up is stopped by bit 1 on the tile
    // being left, or by bit 4 on the tile above.
    const struct {
        Direction direction;
        int own_side;
        int far_side;
    } edges[] = {
        {Direction::up, 1, 4}, {Direction::right, 2, 8}, {Direction::down, 4, 1}, {Direction::left, 8, 2}};
    for (const auto& edge : edges) {
        // The four high bits are tried too, since they must not stop a walker under the default
        // rule.
        for (const int bit : {1, 2, 4, 8, 16, 32, 64, 128}) {
            TileMap here = open_ground();
            writeblock(here, 5, 5, bit);
            EXPECT_EQ(can_step(here, cropped, {5, 5}, edge.direction), bit != edge.own_side);

            TileMap there = open_ground();
            writeblock(there, 5 + step_x(edge.direction), 5 + step_y(edge.direction), bit);
            EXPECT_EQ(can_step(there, cropped, {5, 5}, edge.direction), bit != edge.far_side);
        }
    }
}

TEST(Walls, SurroundAMapUnlessItWraps) {
    TileMap walls = open_ground();
    EXPECT_FALSE(can_step(walls, cropped, {0, 3}, Direction::left));
    EXPECT_FALSE(can_step(walls, cropped, {3, 9}, Direction::down));
    EXPECT_TRUE(can_step(walls, wrapping, {0, 3}, Direction::left));

    // Left of column 0 is column 15 on a wrapping map, so that tile's east wall now stands in the
    // way.
    writeblock(walls, 15, 3, pass_bit::east_wall);
    EXPECT_FALSE(can_step(walls, wrapping, {0, 3}, Direction::left));
}

TEST(Walls, StopOnlyAnAxisThatIsAtTheStartOfATile) {
    const TileMap walls = open_ground();
    // Both axes head off the map from its corner. The 40 is a whole number of tiles, so it is
    // checked and dropped; the 16 is the rest of a step already begun, which goes on.
    EXPECT_EQ(motion_past_walls(walls, cropped, {0, 0}, {40, 16}), (Motion{0, 16}));
}

TEST(VehicleRules, TestTheTwoVehicleBits) {
    // For a tile with neither bit, A, B and both; "?" stands for the fallback.
    const std::string_view expected[] = {"????", "0101", "0011", "0001", "0111",
                                         "1010", "1100", "1000", "1111", "????"};
    for (int rule = 0; rule < 10; ++rule) {
        for (int bits = 0; bits < 4; ++bits) {
            for (const bool fallback : {false, true}) {
                const char answer = expected[rule][bits];
                // 0xCF has bits 16 and 32 clear, so the four tiles are 0xCF, 0xDF, 0xEF and 0xFF.
                EXPECT_EQ(vehicle_pass_check(static_cast<VehicleRule>(rule), bits * 16 + 0xCF, fallback),
                          answer == '?' ? fallback : answer == '1')
                    << "rule " << rule << ", bits " << bits;
            }
        }
    }
}

TEST(Walkers, CollideByTheTileThatTheyStepToNext) {
    const Walker post = on_tile(0, 4);
    EXPECT_TRUE(walkers_will_collide(post, on_tile(1, 4, step_motion(Direction::left, 3)), cropped));
    // Three steps would end on the post's tile, but only the next tile counts, and that is (2, 4).
    EXPECT_FALSE(walkers_will_collide(post, on_tile(3, 4, step_motion(Direction::left, 3)), cropped));
    // Sharing a tile is no collision for a walker that is leaving it.
    EXPECT_FALSE(walkers_will_collide(post, on_tile(0, 4, step_motion(Direction::up)), cropped));

    const Walker crossing = on_tile(15, 4, step_motion(Direction::right));
    EXPECT_TRUE(walkers_will_collide(post, crossing, wrapping));
    EXPECT_FALSE(walkers_will_collide(post, crossing, cropped));
}

TEST(Walkers, TouchDiagonallyAndAcrossTheSeam) {
    EXPECT_TRUE(walkers_touching({40, 40}, {60, 20}, 20, cropped));
    EXPECT_FALSE(walkers_touching({40, 40}, {61, 40}, 20, cropped));
    EXPECT_FALSE(walkers_touching({0, 40}, {300, 40}, 20, cropped));
    // The short way across the seam counts: 320 - 300 = 20 is near enough, while 320 - 280 = 40 is
    // not.
    EXPECT_TRUE(walkers_touching({0, 40}, {300, 40}, 20, wrapping));
    EXPECT_TRUE(walkers_touching({40, 180}, {40, 0}, 20, wrapping));
    EXPECT_FALSE(walkers_touching({0, 40}, {280, 40}, 20, wrapping));
}

TEST(Walkers, EndTheirStepExactlyAtAnySpeed) {
    for (int speed = 1; speed <= 25; ++speed) {
        Walker walker = on_tile(5, 5, {20, -20});
        // This is 20 / speed rounded up: speed 3 needs 7 ticks, and the last must cover only 2
        // pixels.
        for (int tick = 0; tick < (19 + speed) / speed; ++tick) {
            ASSERT_TRUE(walker.motion.any()) << speed;
            walker = advance_walker(walker, speed);
        }
        EXPECT_FALSE(walker.motion.any()) << speed;
        EXPECT_EQ(walker.at, pixel_of({4, 6})) << speed;
    }
    EXPECT_FALSE(advance_walker(on_tile(5, 5, {20, 0}), -4).motion.any());
}

TEST(Walkers, AreClampedToTheMapOrWrappedRoundIt) {
    // Four pixels past the left edge. Clamping puts x at 0 and cancels the motion on that axis
    // alone; wrapping gives -4 + 320 = 316 and keeps both.
    Walker walker{.at = {-4, 60}, .motion = {16, 20}};
    Walker twin = walker;
    EXPECT_TRUE(keep_walker_on_map(walker, cropped));
    EXPECT_EQ(walker.at, (MapPoint{0, 60}));
    EXPECT_EQ(walker.motion, (Motion{0, 20}));
    EXPECT_FALSE(keep_walker_on_map(twin, wrapping));
    EXPECT_EQ(twin.at, (MapPoint{316, 60}));
    EXPECT_EQ(twin.motion, (Motion{16, 20}));
}

TEST(Trail, IsLaidOutEvenlyBehindEachWalker) {
    hero_x[0] = 100;
    hero_x[5] = 80;
    hero_y[5] = 7;
    hero_dir[0] = Direction::right;
    hero_dir[5] = Direction::left;
    interpolate_caterpillar_trail();
    // From slot 0 to slot 5, x changes by (80 - 100) / 5 = -4 a slot. In y, 7 / 5 is cut to 1, so
    // the last gap takes the remainder.
    EXPECT_THAT(std::span(hero_x).first(7), ElementsAre(100, 96, 92, 88, 84, 80, 64));
    EXPECT_THAT(std::span(hero_y).first(6), ElementsAre(0, 1, 2, 3, 4, 7));
    EXPECT_EQ(hero_dir[4], Direction::right);
    EXPECT_EQ(hero_dir[6], Direction::left);
}

TEST(WalkerDrawing, SortsHeroesByHeightOnScreenAndBoundsFrames) {
    // Among equal heights the higher index comes first, so both 5s follow the 3 in reverse order.
    EXPECT_THAT(walker_drawing_order(std::array{5, 5, 3}), ElementsAre(2, 1, 0));
    EXPECT_THAT(walker_drawing_order(std::array{20, 40, 20, 0}), ElementsAre(3, 2, 0, 1));
    EXPECT_EQ(walkabout_frame(Direction::down, 1), 4);
    EXPECT_EQ(walkabout_frame(Direction::left, 2), 7);
    for (const int wild : {int32_min, -1, 4, int32_max})
        EXPECT_TRUE(in_range_int(walkabout_frame(static_cast<Direction>(wild), wild), 0, 7));
}

TEST(Camera, CentresItsWalkerAsFarAsTheEdgeModeAllows) {
    hero_x[5] = 20;
    hero_y[5] = 400;
    aim_camera(CameraMode::follow_hero, {5});
    // The view is 320 by 200, so centring a 20-pixel walker subtracts 150 and 90, and (20, 400)
    // gives (-130, 310). Cropping alone pulls x back to 0.
    const std::pair<EdgeMode, MapPoint> cases[] = {
        {EdgeMode::crop, {0, 310}}, {EdgeMode::wrap, {-130, 310}}, {EdgeMode::edge_tile, {-130, 310}}};
    for (const auto& [edges, expected] : cases) {
        use_map(40, 40, edges);
        update_camera();
        EXPECT_EQ(camera(), expected);
    }

    npc_instances[7].x = npc_instances[7].y = 300;
    aim_camera(CameraMode::follow_npc, {7});
    update_camera();
    EXPECT_EQ(camera(), (MapPoint{150, 210}));

    // An index without a walker must leave the camera where the last valid one put it.
    for (const CameraMode mode : {CameraMode::follow_hero, CameraMode::follow_npc}) {
        for (const int nobody : {-1, 300, int32_max}) {
            aim_camera(mode, {nobody});
            update_camera();
            EXPECT_EQ(camera(), (MapPoint{150, 210}));
        }
    }
}

TEST(Camera, PansUntilItsTimeIsUpOrItMeetsTheEdge) {
    use_map(20, 20, EdgeMode::crop);
    // The arguments are direction, time and speed: from the origin, two moves of 7 reach y 14, and
    // the third update adds nothing.
    aim_camera(CameraMode::pan, {static_cast<int>(Direction::down), 2, 7});
    for (int tick = 0; tick < 3; ++tick)
        update_camera();
    EXPECT_EQ(camera(), (MapPoint{0, 14}));
    EXPECT_EQ(camera_mode(), CameraMode::stay);

    // The map is 400 pixels wide and the view 320, so x stops at 80: the first update reaches 50,
    // and the second is cut short and ends the pan.
    aim_camera(CameraMode::pan, {static_cast<int>(Direction::right), 100, 50});
    update_camera();
    EXPECT_EQ(camera_mode(), CameraMode::pan);
    update_camera();
    EXPECT_EQ(camera(), (MapPoint{80, 14}));
    EXPECT_EQ(camera_mode(), CameraMode::stay);
}

TEST(Camera, FocusesOnEachAxisUntilItArrivesOrMeetsTheEdge) {
    use_map(20, 20, EdgeMode::crop);
    // Target (500, 25), at 60 pixels a tick across and 10 down. Across, the edge stops it at 80;
    // down, the third move is shortened to land on 25.
    aim_camera(CameraMode::focus, {500, 25, 60, 10});
    std::vector<MapPoint> path;
    // The limit of 10 makes a focus that never ends fail the comparison instead of hanging.
    while (camera_mode() == CameraMode::focus && path.size() < 10) {
        update_camera();
        path.push_back(camera());
    }
    EXPECT_THAT(path, ElementsAre(MapPoint{60, 10}, MapPoint{80, 20}, MapPoint{80, 25}));
}

TEST(Camera, ShowsTheNearerCopyOfAWalkerOnAWrappingMap) {
    use_map(40, 30, EdgeMode::wrap);
    // On this 800 by 600 map, 700 becomes 700 - 800 and -110 becomes -110 + 600.
    EXPECT_EQ(clamp_camera_to_map({700, -110}), (MapPoint{-100, 490}));
    camera_x = -100;
    camera_y = 490;
    EXPECT_EQ(map_to_screen_pos({780, 20}), (MapPoint{80, 130}));
    // 690 + 100 = 790 is taken as 790 - 800 = -10, so a walker partly off the top left still
    // shows.
    EXPECT_EQ(map_to_screen_pos({690, 480}), (MapPoint{-10, -10}));
}

TEST(TileAnimation, RunsItsStepsBetweenWaits) {
    using enum TileAnimOp;
    EXPECT_THAT(offsets_over_time({.ops = {right, wait, right, wait, end}, .arguments = {1, 2, 1, 2}}, 6),
                ElementsAre(1, 1, 2, 2, 1, 1));
    // Vertical moves count rows of 16 tiles: 2 * 16 - 3 = 29, then 29 - 3 * 16 = -19, and the next
    // round starts again from 0.
    EXPECT_THAT(offsets_over_time({.ops = {down, left, wait, up, wait}, .arguments = {2, 3, 1, 3, 1}}, 3),
                ElementsAre(29, -19, 29));
    EXPECT_THAT(offsets_over_time({}, 2, {.offset = 7}), ElementsAre(7, 7));

    // Without a wait nothing would end the tick, so it stops after ten steps and the next tick
    // carries on from there.
    TileAnimPattern restless;
    restless.ops.fill(right);
    restless.arguments.fill(1);
    EXPECT_THAT(offsets_over_time(restless, 2), ElementsAre(10, 20));
}

TEST(TileAnimation, ObeysTags) {
    using enum TileAnimOp;
    const TileAnimPattern pattern{
        .stop_condition = 6, .ops = {right, wait, if_tag, right, wait}, .arguments = {1, 1, 5, 1, 1}};
    // With tag 5 off, the pattern starts over at if_tag and never reaches the second move.
    EXPECT_THAT(offsets_over_time(pattern, 3), ElementsAre(1, 1, 1));
    set_tag(5, true);
    EXPECT_THAT(offsets_over_time(pattern, 3), ElementsAre(1, 2, 1));
    // The stop condition outranks the steps and holds the offset at 0, even with tag 5 still on.
    set_tag(6, true);
    EXPECT_THAT(offsets_over_time(pattern, 2), ElementsAre(0, 0));
}
