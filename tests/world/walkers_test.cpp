/*
 * Plays heroes, NPCs and vehicles through small maps drawn as text and checks where they stand
 * after a known number of ticks. Apart from the tests of NPC choices and NPC visibility, which
 * work on the world's globals alone, each test builds a GameDef, has written turn it into a game
 * file and starts a Play on it. Keys, ticks and direct changes to globals such as npc_instances,
 * hero_speed and vehicle_state then drive the world. Those globals belong to the running game, so
 * these tests change them only after Play has started. Positions are pixels: a tile is 20 wide,
 * and pixel_of and tile_of convert.
 */
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "game_builder/game_writer.h"
#include "game_builder/starter_game.h"
#include "game_builder/text_maps.h"
#include "script/instances.h"
#include "support/play.h"
#include "support/scratch.h"
#include "support/scripts.h"
#include "world/current_map.h"
#include "world/game_lifecycle.h"
#include "world/hero_movement.h"
#include "world/inventory.h"
#include "world/main_loop.h"
#include "world/menu_stack.h"
#include "world/npc_activation.h"
#include "world/npc_movement.h"
#include "world/party.h"
#include "world/tags.h"
#include "world/text_box.h"
#include "world/vehicles.h"
#include "world/walker_drawing.h"

#include <gmock/gmock.h>

#include <set>

using testing::ElementsAre;

namespace {

constexpr int ticks_per_step = 5;
constexpr int coin = 1; // an item + 1

std::string written(const GameDef& game) {
    return write_game(game, "walk.rpg");
}

GameDef with_npcs(const std::vector<std::string>& rows, std::vector<NPCType> types) {
    GameDef game = starter_game(rows);
    game.maps[0].npc_types = std::move(types);
    return game;
}

void make_wrap(GameDef& game) {
    game.maps[0].header[gmap_word::edge_mode] = static_cast<int>(EdgeMode::wrap);
}

void add_follower(int slot) {
    add_hero_to_slot(1, slot);
    reload_party_walkabouts();
}

MapPoint npc_at(int slot) {
    return npc_walker(npc_instances[slot]).at;
}

int hp(int slot) {
    return hero_states[slot].cur[Stat::hp];
}

// The direction in which NPC 0 sets off when every random draw gives this fraction.
std::optional<Direction> choice_of(NPCMovement movement, MapPoint tile, double draw) {
    // Static, so that the lambda needs no capture and the random source, which stays installed
    // after the return, never reads a dead variable.
    static double fraction = 0;
    fraction = draw;
    replace_random_source([] { return fraction; });
    NPCInst npc{.x = tile.x * tile_size, .y = tile.y * tile_size};
    choose_npc_step(npc, {.movement = movement, .speed = 4});
    return npc_walker(npc).motion.any() ? std::optional(npc.dir) : std::nullopt;
}

constexpr int riding_tag = 8;

// NPC "a" is the vehicle, and "~" is unwalled water.
GameDef with_vehicle(const std::vector<std::string>& rows, VehicleData vehicle) {
    MapLegend legend = plain_legend();
    legend['~'].pass = legend['a'].pass = pass_bit::vehicle_a;
    GameDef game = starter_game();
    add_map(game, rows, legend);
    game.maps[0].npc_types[0].vehicle_plus_one = 1;
    vehicle.riding_tag = riding_tag;
    game.vehicles = {vehicle};
    return game;
}

void board(Play& game, Key toward) {
    game.walk(toward);
    game.press(Key::space);
    ASSERT_TRUE(game.wait_until([] { return vehicle_state.active && !vehicle_in_transition(); }, 100));
}

// The leader's height after each tick in which it changed.
std::vector<int> heights_until_settled(Play& game) {
    std::vector<int> heights;
    for (int tick = 0, last = hero_z[leader]; tick < 100 && vehicle_in_transition(); ++tick) {
        game.tick();
        if (std::exchange(last, hero_z[leader]) != hero_z[leader])
            heights.push_back(last);
    }
    return heights;
}

} // namespace

TEST(HeroSteps, TakeFiveTicksWithFollowersOneTileApart) {
    Play game(written(starter_game({"@....#"})));
    game.press(Key::right);
    // The press itself takes a tick, so the leader has moved four times 4 pixels. The fifth tick
    // completes the 20.
    game.tick(ticks_per_step - 2);
    EXPECT_EQ(hero_x[leader], 16);
    game.tick();
    EXPECT_TRUE(leader_is_still());

    // Three of the six steps reach column 4 and the wall stops the others. Blocked steps must not
    // draw the followers closer: after the step down, walker 1 is at column 4 and the next one at
    // column 3.
    game.walk(Key::right, 6);
    game.walk(Key::down);
    EXPECT_EQ(leader_tile(), (MapPoint{4, 1}));
    for (int walker = 1; walker < walker_count; ++walker)
        EXPECT_EQ(hero_walker(walker).at, pixel_of({5 - walker, 0}));
}

TEST(HeroSteps, HeedTheSuspendSwitches) {
    Play game(written(starter_game({"@#a"})));
    set_suspended(Suspend::hero_walls, true);
    // With walls off, only the NPC at column 2 still stops the leader, and the next switch lifts
    // that as well. The follower meanwhile stays at column 0 with its walking frame unmoved.
    set_suspended(Suspend::caterpillar, true);
    game.walk(Key::right, 3);
    EXPECT_EQ(leader_tile(), (MapPoint{1, 0}));
    set_suspended(Suspend::obstruction, true);
    game.walk(Key::right);
    EXPECT_EQ(leader_tile(), (MapPoint{2, 0}));
    EXPECT_EQ(hero_walker(1).at, (MapPoint{0, 0}));
    EXPECT_EQ(hero_walkframe[1], 0);

    hero_speed[leader] = 0;
    game.walk(Key::right);
    EXPECT_TRUE(leader_is_still());
}

TEST(HarmTiles, HurtEachHeroWhoEndsAStepOnThemEvenAcrossTheSeam) {
    GameDef definition = starter_game({"!..............@"});
    make_wrap(definition);
    definition.maps[0].header[gmap_word::harm_damage] = 10;
    set_preference(definition, Preference::caterpillar_party);
    Play game(written(definition));
    // Slot 1 stays empty, so the damage has to find the follower's own slot. The leader crosses
    // the seam onto column 0 first, the follower gets there in a later step, and each of them
    // loses 10 once.
    add_follower(2);

    game.walk(Key::right);
    EXPECT_EQ(hp(0), 90);
    EXPECT_EQ(hp(2), 100);
    game.walk(Key::right, 4);
    EXPECT_EQ(hp(0), 90);
    EXPECT_EQ(hp(2), 90);
}

TEST(HarmTiles, FlashAndCanKillALoneHero) {
    GameDef definition = starter_game({"@!!"});
    definition.maps[0].header[gmap_word::harm_damage] = 10;
    definition.maps[0].header[gmap_word::harm_flash_color] = 99;
    Play game(written(definition));
    hero_states[0].cur[Stat::hp] = 17;

    game.walk(Key::right);
    EXPECT_EQ(game.picture().at(200, 100), 99);
    game.tick();
    EXPECT_NE(game.picture().at(200, 100), 99);
    game.walk(Key::right);
    EXPECT_EQ(game.wait_for_exit(10), 0);
}

TEST(HarmTiles, StillFlashAndCheckTheDeathOfAPartyWithNobodyActive) {
    constexpr int mourned = 100; // the global that the death script counts in
    constexpr int reserve_slot = active_party_size;
    GameDef definition = starter_game({"@!"});
    definition.maps[0].header[gmap_word::harm_damage] = 10;
    definition.maps[0].header[gmap_word::harm_flash_color] = 99;
    definition.gen[gen_word::death_script] =
        add_script(definition, {.name = "mourn", .body = {increment(global(mourned))}});
    set_preference(definition, Preference::caterpillar_party); // which draws an empty party without a fuss
    Play game(written(definition));
    swap_party_slots(0, reserve_slot);

    game.press(Key::right);
    game.tick(ticks_per_step - 1);
    EXPECT_EQ(leader_tile(), (MapPoint{1, 0}));
    EXPECT_EQ(game.picture().at(200, 100), 99);
    EXPECT_TRUE(game.wait_until([] { return global_vars[mourned] == 1; }, ticks_per_step));
    EXPECT_EQ(hp(reserve_slot), 100) << "the reserve is never hurt";
}

TEST(StepOnNpcs, FireAtTheStartOfAGameButDoorsDoNot) {
    GameDef definition =
        with_npcs({".0.1", "a"}, {{.item_plus_one = coin, .activation = NPCActivation::step_on}});
    link_doors_both_ways(definition, {0, 0}, {0, 1});
    definition.gen[gen_word::start_x] = 1;
    // The text map holds one sign for each tile, so the NPC is drawn elsewhere and then moved onto
    // door 0, where the leader starts.
    definition.maps[0].npcs[0].x = tile_size;
    definition.maps[0].npcs[0].y = 0;
    Play game(written(definition));
    game.tick(3);
    EXPECT_EQ(count_inventory_item(coin), 1);
    EXPECT_EQ(leader_tile(), (MapPoint{1, 0}));

    game.walk(Key::left);
    hero_dir[leader] = Direction::right;
    EXPECT_EQ(npc_ahead_of_leader(), no_npc);
    game.walk(Key::right);
    EXPECT_EQ(count_inventory_item(coin), 2);
    EXPECT_EQ(leader_tile(), (MapPoint{3, 0}));
}

TEST(Pushing, MovesAnNpcOnlyItsOwnWayAndNotOntoAnother) {
    Play game(written(with_npcs({".a.b", ".@"}, {{.speed = 4, .push = NPCPush::right}, {}})));
    // A press and five ticks leave time for a whole pushed step. Pushing does not move the leader,
    // who has to walk after the NPC before the second push to the right, which b at column 3 then
    // blocks.
    const auto push = [&](Key arrow) {
        game.press(arrow);
        game.tick(ticks_per_step);
        return tile_of(npc_at(0));
    };
    EXPECT_EQ(push(Key::up), (MapPoint{1, 0}));
    game.walk(Key::left);
    game.walk(Key::up);
    EXPECT_EQ(push(Key::right), (MapPoint{2, 0}));
    EXPECT_EQ(leader_tile(), (MapPoint{0, 0}));
    game.walk(Key::right);
    EXPECT_EQ(push(Key::right), (MapPoint{2, 0}));
}

TEST(TouchNpcs, FireWhenBumpedOrWhenTheyWalkPast) {
    const NPCType post{.item_plus_one = coin, .activation = NPCActivation::touch};
    NPCType pacer = post;
    pacer.movement = NPCMovement::pace;
    pacer.speed = 20;
    pacer.facing = NPCFacing::keep_direction;
    Play game(written(with_npcs({"....b", "", "", "", "", "", "", "", "..a@"}, {post, pacer})));
    // Slot 0 is the pacer in column 4, put back to the top in case it has set off. At 20 pixels it
    // moves a tile a tick: the press and five ticks bring it to row 6, the next three to rows 7, 8
    // and 9, and the leader stands in row 8.
    npc_instances[0].y = 0;
    game.press(Key::left);
    EXPECT_EQ(count_inventory_item(coin), 1);

    game.tick(5);
    EXPECT_EQ(count_inventory_item(coin), 1);
    game.tick(3);
    EXPECT_EQ(count_inventory_item(coin), 4) << "once on each of the three tiles next to the leader";
}

TEST(NpcSteps, TurnAtAnObstacleAsTheirMovementSays) {
    Play game(written(with_npcs({"@", ".a.a.a.=", ".#.b.#"}, {{}, {}})));
    const struct {
        NPCMovement movement;
        Direction turned_to;
    } cases[] = {{NPCMovement::pace, Direction::up},
                 {NPCMovement::turn_right, Direction::left},
                 {NPCMovement::turn_left, Direction::right}};
    for (const auto& [movement, turned_to] : cases) {
        npc_types[0] = {.movement = movement, .speed = 4};
        // The three NPCs of type a face a wall, an NPC and a wall again. One tick is enough to
        // turn but not to move, and the third, with suspend_move on, does neither.
        npc_instances[0].dir = npc_instances[1].dir = npc_instances[2].dir = Direction::down;
        npc_instances[2].suspend_move = true;
        game.tick();
        EXPECT_EQ(npc_instances[0].dir, turned_to) << "at a wall";
        EXPECT_EQ(npc_instances[1].dir, turned_to) << "at an NPC";
        EXPECT_EQ(npc_instances[2].dir, Direction::down);
        EXPECT_EQ(npc_at(0), pixel_of({1, 1}));
    }

    npc_instances[0].dir = npc_instances[1].dir = Direction::down;
    npc_instances[0].ignore_walls = npc_instances[1].not_obstruction = true;
    game.tick();
    set_suspended(Suspend::npcs, true);
    game.tick(3 * ticks_per_step);
    EXPECT_EQ(npc_at(0), pixel_of({1, 2}));
    EXPECT_EQ(npc_at(1), pixel_of({3, 2}));
}

TEST(NpcSteps, KeepAWandererInItsZoneAndOnTheGridAtAnySpeed) {
    Play game(
        written(with_npcs({"@", ".a=", ".=="}, {{.movement = NPCMovement::wander, .speed = 7, .zone = 1}})));
    SetZoneTile(zone_map, 1, 1, 1);
    std::set<std::pair<int, int>> rests;
    for (int tick = 0; tick < 1000; ++tick) {
        game.tick();
        // Positions count only while the NPC is at rest. At 7 pixels a tick, three full ticks
        // would overshoot to 21, yet each rest has to be on a multiple of 20.
        if (!npc_walker(npc_instances[0]).motion.any())
            rests.emplace(npc_at(0).x, npc_at(0).y);
    }
    EXPECT_EQ(rests, (std::set<std::pair<int, int>>{{20, 20}, {20, 40}, {40, 20}, {40, 40}}));
}

TEST(NpcSteps, StopForTheLeaderUnlessTheyAreToBeSteppedOn) {
    Play game(written(with_npcs({"a", "@"}, {{}})));
    npc_types[0] = {.movement = NPCMovement::pace, .speed = 4};
    // With the leader in its way the NPC waits two ticks and turns in the third, whereas a wall or
    // another NPC turns it in the first.
    game.tick(2);
    EXPECT_EQ(npc_instances[0].dir, Direction::down);
    game.tick();
    EXPECT_EQ(npc_instances[0].dir, Direction::up);
    EXPECT_EQ(npc_at(0), (MapPoint{0, 0}));

    npc_instances[0].dir = Direction::down;
    npc_types[0].activation = NPCActivation::step_on;
    game.tick(ticks_per_step);
    EXPECT_EQ(npc_at(0), leader_position());
}

TEST(NpcChoices, FollowTheDrawAndTheShorterWayRound) {
    using enum NPCMovement;
    map_wide = map_high = 20;
    hero_x[leader] = hero_y[leader] = 2 * tile_size;
    // The leader is at column 2, row 2. From column 17, row 0, a draw of 0.5 chooses the
    // horizontal way, left, and 0.49 the vertical one, down. Avoid takes the opposite.
    EXPECT_EQ(choice_of(chase, {17, 0}, 0.5), Direction::left);
    EXPECT_EQ(choice_of(chase, {17, 0}, 0.49), Direction::down);
    EXPECT_EQ(choice_of(avoid, {17, 0}, 0.49), Direction::up);
    EXPECT_EQ(choice_of(chase, {2, 9}, 0.5), Direction::down) << "level with the leader, it picks at random";
    EXPECT_EQ(choice_of(wander, {9, 9}, 0.249), Direction::up);
    EXPECT_EQ(choice_of(wander, {9, 9}, 0.25), std::nullopt);
    EXPECT_EQ(choice_of(wander, {3, 3}, 0.05), std::nullopt);

    gmap[gmap_word::edge_mode] = static_cast<int>(EdgeMode::wrap);
    // On a wrapping map 20 wide, column 13 is 9 tiles from column 2 by way of the seam and 11
    // directly, so the chase goes right. From column 12 both ways are 10 and left wins.
    EXPECT_EQ(choice_of(chase, {13, 0}, 0.5), Direction::right);
    EXPECT_EQ(choice_of(chase, {12, 0}, 0.5), Direction::left);
}

TEST(NpcUse, FindsAnNpcThatEntersTheTileAndRecallsOneThatLeavesIt) {
    Play game(written(with_npcs({"@", "a"}, {{.speed = 4}})));
    NPCInst& npc = npc_instances[0];
    npc.x = 8;
    npc.xgo = 8;
    EXPECT_EQ(npc_ahead_of_leader(), 0);
    EXPECT_EQ(npc.xgo, 8);

    // A positive xgo leads left, so the NPC was about to reach the tile ahead and could go on. Now
    // it is leaving for column 1, as 8 + 12 = 20. Finding it also turns it back, and the 8 pixels
    // take two ticks.
    npc.xgo = -12;
    EXPECT_EQ(npc_ahead_of_leader(), 0);
    game.tick(2);
    EXPECT_EQ(npc_at(0), pixel_of({0, 1}));

    npc.x = 28;
    npc.xgo = 8;
    EXPECT_EQ(npc_ahead_of_leader(), no_npc);
}

TEST(NpcUse, IsRefusedToThePlayerWhenSuspendedAndToAllWithoutADefinition) {
    Play game(written(with_npcs({"@", "a"}, {{.item_plus_one = coin}})));
    npc_instances[0].suspend_use = true;
    game.press(Key::space);
    activate_npc(NpcUse::touch, 0);
    npc_instances[1].id = 2;
    // Slot 1 names a type that the map does not define, slot 2 is empty, and no NPC is at -1 or
    // 300. They are ignored even for a script, which suspend_use would not stop.
    for (const int slot : {-1, 1, 2, 300})
        activate_npc(NpcUse::script, slot);
    EXPECT_EQ(count_inventory_item(coin), 0);

    activate_npc(NpcUse::script, 0);
    EXPECT_EQ(count_inventory_item(coin), 1);
    EXPECT_EQ(npc_instances[0].dir, Direction::down);
}

TEST(NpcVisibility, FollowsBothConditionsAndTheOneTimeTag) {
    // An id is the type's number plus one, negative while hidden. Type 0 needs tag 5 on and tag 6
    // off, and id 3 has no type at all and stays hidden. The changes add up from one call to the
    // next.
    npc_types = {{.tag1 = 5, .tag2 = -6}, {}};
    npc_instances[0].id = 1;
    npc_instances[1].id = 2;
    npc_instances[2].id = 3;
    const auto ids_after = [](int change) {
        apply_tag_change(change);
        update_npc_visibility();
        return std::array{npc_instances[0].id, npc_instances[1].id, npc_instances[2].id};
    };
    EXPECT_THAT(ids_after(0), ElementsAre(-1, 2, -3));
    EXPECT_THAT(ids_after(5), ElementsAre(1, 2, -3));
    EXPECT_THAT(ids_after(6), ElementsAre(-1, 2, -3));
    EXPECT_THAT(ids_after(1000), ElementsAre(-1, -2, -3));
}

TEST(Vehicles, ABoatKeepsToTheWaterAndPutsThePartyAshore) {
    Play game(written(with_vehicle({"@a~~."}, {.speed = 3,
                                               .menu_action = vehicle_key::main_menu,
                                               .blocked_by_rule = VehicleRule::not_a,
                                               .dismount_rule = VehicleRule::not_a,
                                               .walk_off = true,
                                               .dismount_ahead = true})));
    add_follower(1);
    board(game, Key::right);
    EXPECT_TRUE(tag_is_set(riding_tag));
    // Speed 3 in the vehicle's data means 10 pixels a tick, while a speed of 5 stays 5.
    EXPECT_EQ(hero_speed[leader], 10);
    EXPECT_EQ(hero_walker(1).at, pixel_of({1, 0}));

    game.press(Key::space);
    game.tick(3);
    EXPECT_TRUE(vehicle_state.active) << "there is water ahead";
    game.press(Key::escape);
    EXPECT_EQ(top_menu(), 0);
    close_all_menus();

    game.walk(Key::right, 5);
    EXPECT_EQ(leader_tile(), (MapPoint{3, 0}));
    // Land lies ahead now, so the rule that kept the party aboard at column 1 lets it off. The
    // leader walks to column 4 and the boat stays at column 3.
    game.press(Key::space);
    ASSERT_TRUE(game.wait_until([] { return !vehicle_state.active; }, 100));
    EXPECT_EQ(leader_position(), pixel_of({4, 0}));
    EXPECT_EQ(npc_at(0), pixel_of({3, 0}));
    EXPECT_EQ(hero_speed[leader], 4);
    EXPECT_FALSE(tag_is_set(riding_tag));
}

TEST(Vehicles, AnAirshipRisesAgainFromATileThatItMayNotLandOn) {
    Play game(written(with_vehicle(
        {"@", "a#."},
        {.speed = 5, .dismount_rule = VehicleRule::not_a, .elevation = 20, .pass_walls = true})));
    game.press(Key::space);
    EXPECT_THAT(heights_until_settled(game), ElementsAre(4, 8, 12, 16, 18, 19, 20));

    // The airship comes down all the way, finds itself on the tile it started from, where not_a
    // forbids landing, and climbs again. The ride goes on, and the two steps after it pass over
    // the wall to open ground.
    game.press(Key::space);
    EXPECT_THAT(heights_until_settled(game),
                ElementsAre(19, 18, 17, 15, 12, 8, 4, 0, 4, 8, 12, 16, 18, 19, 20));

    game.walk(Key::right, 2);
    game.press(Key::space);
    heights_until_settled(game);
    EXPECT_FALSE(vehicle_state.active);
    EXPECT_EQ(leader_position(), pixel_of({2, 1}));
    EXPECT_EQ(npc_at(0), leader_position());
}

TEST(Vehicles, AreMountedAcrossTheSeamButOnlyWhereTheirRuleAllows) {
    GameDef definition = with_vehicle({"@..............a"}, {.speed = 4, .mount_rule = VehicleRule::b});
    make_wrap(definition);
    Play game(written(definition));
    game.walk(Key::left);
    game.press(Key::space);
    EXPECT_FALSE(vehicle_state.active);

    // The leader stands here, so it is the tile of the one who mounts, and not that of the
    // vehicle, that has to satisfy mount_rule.
    writeblock(pass_map, 0, 0, pass_bit::vehicle_b);
    game.press(Key::space);
    game.tick(2);
    EXPECT_TRUE(vehicle_state.active && !vehicle_in_transition());
    EXPECT_EQ(leader_position(), pixel_of({15, 0}));
}

TEST(Vehicles, ShowTheirMountBoxAgainOnWalkingOffAndThenTheirDismountBox) {
    GameDef definition =
        with_vehicle({"@a"}, {.speed = 4, .mount_action = 1, .dismount_action = 2, .walk_off = true});
    definition.text_boxes.resize(3);
    Play game(written(definition));
    board(game, Key::right);
    EXPECT_EQ(textbox_state.box, 1);
    game.advance_text_box();
    EXPECT_FALSE(vehicle_in_transition()) << "the closing press does not dismount";

    // The mount box comes up again as the party starts to walk off, and the dismount box only when
    // the step is finished.
    game.press(Key::space);
    game.tick();
    EXPECT_EQ(textbox_state.box, 1);
    game.tick(ticks_per_step);
    EXPECT_EQ(textbox_state.box, 2);
    EXPECT_EQ(leader_position(), pixel_of({2, 0}));
}

TEST(Vehicles, EndAtOnceWithoutLandingAndSurviveBeingUsedAgain) {
    Play game(written(with_vehicle({"@a"}, {.speed = 5, .elevation = 8})));
    board(game, Key::right);
    activate_npc(NpcUse::script, 0);
    game.tick(10);
    end_vehicle_ride_now(Direction::up);
    EXPECT_FALSE(vehicle_state.active);
    EXPECT_FALSE(tag_is_set(riding_tag));
    EXPECT_EQ(hero_speed[leader], 4);
    EXPECT_EQ(hero_z[leader], 8);
}

TEST(Vehicles, FinishAnyPhaseThatASavedGameLeavesThemIn) {
    Play game(written(with_vehicle({"..@a"}, {.speed = 4})));
    // Two phases are marked at once and slot 9999 holds no NPC. The ride has to end by itself,
    // with the leader left at the starting tile.
    vehicle_state = {.active = true, .npc = 9999, .old_speed = 4, .mounting = true, .ahead = true};
    game.tick(3);
    EXPECT_FALSE(vehicle_state.active);
    EXPECT_EQ(leader_position(), pixel_of({2, 0}));
}

TEST(Vehicles, AreMountedEvenIfTheRidingTagHidesThemInMidStep) {
    GameDef definition = with_vehicle({"@a"}, {.speed = 4});
    definition.maps[0].npc_types[0].tag1 = -riding_tag;
    Play game(written(definition));
    // Puts the NPC in the middle of a step. Mounting sets the riding tag, and that tag hides this
    // very NPC, so mounting must not depend on its still being shown.
    npc_instances[0].ygo = -tile_size;
    activate_npc(NpcUse::script, 0);
    game.tick(10);
    EXPECT_TRUE(vehicle_state.active && !vehicle_in_transition());
}

TEST(Vehicles, DoNotWaitForAWalkerWithoutSpeed) {
    Play game(written(with_vehicle({"@a"}, {.speed = 0, .walk_off = true, .dismount_ahead = true})));
    add_hero_to_slot(1, 1);
    // A follower at speed 0 never arrives at the vehicle, so mounting must not wait for it, nor
    // may the walk off wait on the vehicle's speed of 0.
    hero_speed[1] = 0;
    board(game, Key::right);
    game.press(Key::space);
    EXPECT_TRUE(game.wait_until([] { return !vehicle_state.active; }, 10));
    EXPECT_EQ(leader_position(), pixel_of({2, 0}));
}

TEST(HeroSteps, AreNotTakenWithoutSpeed) {
    Play game(written(starter_game({"@"})));
    for (const int speed : {0, -4}) {
        hero_speed[leader] = speed;
        gmap[gmap_word::harm_damage] = 1;
        writeblock(pass_map, 0, 0, pass_bit::harm);
        game.press(Key::right);
        EXPECT_TRUE(leader_is_still());
        EXPECT_EQ(hero_states[0].cur[Stat::hp], 100) << speed;
    }
}

TEST(HeroSteps, DoNotCarryOverIntoANewGame) {
    Play game(written(starter_game({".@"})));
    game.press(Key::right);
    reset_request = true;
    // Two steps' worth of ticks would show a rest of the old step, which would carry the leader
    // off the starting tile.
    game.tick(2 * ticks_per_step);
    EXPECT_EQ(leader_position(), pixel_of({1, 0}));
}
