// The tick, and the maps, doors and random battles that it leads to.
#include "battle/battle_loop.h"
#include "foundation/clock.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/random.h"
#include "gamedata/lump_paths.h"
#include "graphics/frame_timing.h"
#include "script/world_actions.h"
#include "support/play.h"
#include "support/scratch.h"
#include "world/camera.h"
#include "world/current_map.h"
#include "world/current_song.h"
#include "world/debug_keys.h"
#include "world/doors.h"
#include "world/foe_map.h"
#include "world/game_lifecycle.h"
#include "world/hero_movement.h"
#include "world/main_loop.h"
#include "world/map_entry.h"
#include "world/map_state_files.h"
#include "world/menu_stack.h"
#include "world/npc_movement.h"
#include "world/play_time.h"
#include "world/random_battles.h"
#include "world/tags.h"
#include "world/text_box.h"
#include "world/vehicles.h"

#include <gmock/gmock.h>

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::HasSubstr;
using testing::Le;

namespace {

// Six bits, one for each part of a map. The slot test below relies on this when it doubles a
// single bit for as long as it stays below 63.
constexpr int every_part = 63;

// The hero starts on tile (1, 2), pixel (20, 40), with door 0 right above him on (1, 1). In map 1
// the door is on tile (5, 4) and the NPC on (7, 4). Tests below rely on these places, so a change
// to the rows changes the positions that they expect.
GameDef two_rooms() {
    GameDef game = starter_game({"", ".0", ".@.a"});
    add_map(game, {"", "", "", "", ".....0.a"});
    link_doors_both_ways(game, {.map = 0, .door = 0}, {.map = 1, .door = 0});
    return game;
}

void set_save_rules(MapDef& map, MapSaveRule rule) {
    map.header[gmap_word::npc_save_rule] = map.header[gmap_word::tile_save_rule] = static_cast<int>(rule);
}

// One change to each part of the map but its header.
void change_map() {
    // Tile (9, 9) lies beyond the drawn rows but within the map, which is 16 by 10 tiles. The
    // extra of 70000 needs more than 16 bits, so a state that cut it to a word would show up as
    // unchanged.
    writeblock(map_layers[0], 9, 9, 50);
    writeblock(pass_map, 9, 9, 15);
    SetZoneTile(zone_map, 7, 9, 9);
    npc_instances[0].extra[2] = 70000;
    npc_types[0].script_argument = 8;
}

// Answers with the mask of the parts that still hold what change_map() wrote, so the values here
// and there must stay the same. A part that was reloaded from the game drops out of the mask.
int changed_parts() {
    return (readblock(map_layers[0], 9, 9) == 50 ? map_part::tiles : 0) |
           (readblock(pass_map, 9, 9) == 15 ? map_part::pass : 0) |
           (CheckZoneAtTile(zone_map, 7, 9, 9) ? map_part::zones : 0) |
           (npc_instances[0].extra[2] == 70000 ? map_part::npc_instances : 0) |
           (npc_types[0].script_argument == 8 ? map_part::npc_definitions : 0);
}

constexpr int all_changes = every_part & ~map_part::header;

// Doors are given as their number plus one, so 1 is door 0 in either room. The first call leaves
// map 0 and the second enters it again, which runs both the saving on leaving and the loading on
// entry.
void go_there_and_back() {
    take_door(1);
    take_door(1);
}

TEST(MainLoop, TakesOneTickLengthForEachFrame) {
    Play game(two_rooms());
    game.tick(2);
    const std::int64_t start = now_milliseconds();
    const int pages = fake_backend.pages_shown;
    game.tick(200);
    // 200 ticks of 55 ms make 11000 ms, give or take 2, and each tick shows one page.
    EXPECT_NEAR(now_milliseconds() - start, 200 * 55, 2);
    EXPECT_EQ(fake_backend.pages_shown - pages, 200);
}

TEST(MainLoop, StartsAStepForTheFirstArrowOnly) {
    Play game(starter_game({"", "", "..@"}));
    game.press_with(Key::left, Key::up);
    game.tick(4);
    // From tile (2, 2), pixel (40, 40), this is one whole step up and none to the left, although
    // both arrows were pressed.
    EXPECT_EQ(leader_position(), (MapPoint{40, 20}));
}

TEST(MainLoop, KeepsThePlayerFromWalkingAndFromTheMenuAtTimes) {
    void (*const hindrances[])() = {
        [] { fade_in_pending = 3; },
        [] { set_suspended(Suspend::player, true); },
        [] { start_textbox(0); },
    };
    // A new game for each hindrance, so that none is left over to hide the failure of the next.
    for (const auto hinder : hindrances) {
        Play game(two_rooms());
        hinder();
        game.press({Key::down, Key::escape});
        // Still the starting tile, although the tile below is free to walk on.
        EXPECT_EQ(leader_position(), (MapPoint{20, 40}));
        EXPECT_EQ(top_menu(), -1);
    }
}

TEST(MainLoop, AnswersATextBoxOnceItWaits) {
    GameDef def = two_rooms();
    def.text_boxes[0].has_choice = true;
    def.text_boxes[0].choices[1].tag = 9;
    Play game(def);
    start_textbox(0);
    // The box is not waiting yet, so neither key counts: the cursor stays on the first choice and
    // the box stays open.
    game.press({Key::down, Key::enter});
    EXPECT_EQ(textbox_state.choice_cursor, 0);

    game.tick(7);
    // The suspension stops only the closing. The down arrow still moves the cursor to the second
    // choice, which is why the later enter sets tag 9.
    set_suspended(Suspend::box_advance, true);
    game.press({Key::down, Key::enter});
    EXPECT_TRUE(textbox_showing);
    set_suspended(Suspend::box_advance, false);
    game.press(Key::enter);
    EXPECT_FALSE(textbox_showing);
    EXPECT_TRUE(tag_is_set(9));
}

TEST(DebugKeys, PanTheCameraAStepForEveryArrowHeldWithF6) {
    // A map of 40 by 40 tiles with the hero in the middle leaves the camera room to move both ways
    // without meeting an edge.
    std::vector<std::string> rows(40, std::string(40, '.'));
    rows[20][20] = '@';
    Play game(starter_game(rows));
    // Without this the arrows could also walk the hero, and a camera that follows him would move
    // for the wrong reason.
    set_suspended(Suspend::player, true);
    game.tick();
    const MapPoint start{camera_x, camera_y};

    constexpr std::array keys{Key::f6, Key::up, Key::left};
    for (const Key key : keys)
        hold_key(key);
    game.tick(2);
    for (const Key key : keys)
        release_key(key);
    EXPECT_EQ((MapPoint{camera_x, camera_y}), (MapPoint{start.x - 10, start.y - 10}));
    EXPECT_EQ(camera_mode(), CameraMode::stay);
}

TEST(MainLoop, KeepsTheRunningGameWhenASlotCannotBeLoaded) {
    Play game(two_rooms());
    gold = 55;
    game.press(Key::f3);
    pending_world_actions.load_slot = 2;
    game.tick();
    EXPECT_EQ(gold, 55);
    // The request is used up even though it failed; otherwise each later tick would try the same
    // slot again.
    EXPECT_EQ(pending_world_actions.load_slot, std::nullopt);
}

TEST(PlayTime, CountsSecondsIntoDaysAndIsToldInWords) {
    Play game(two_rooms());
    // Days, hours, minutes and seconds are four words in a row. From 4 days 23:59:50, about 20.5
    // seconds carry through all of them to 5 days 0:00:10, or 11 with rounding.
    const auto words = std::span(gen).subspan(gen_word::play_days, 4);
    std::ranges::copy(std::array{4, 23, 59, 50}, words.begin());
    game.tick(20'500 / default_tick_ms);
    EXPECT_THAT(words, ElementsAre(5, 0, 0, AllOf(Ge(10), Le(11))));

    EXPECT_EQ(play_time_text(0, 0, 0), "");
    EXPECT_EQ(play_time_text(1, 2, 0), "1 day 2 hours ");
    EXPECT_EQ(play_time_text(3, 0, 1), "3 days 1 minute ");
}

TEST(DebugKeys, SwitchWhatTheyShouldUnlessTheGameForbidsThem) {
    Play game(two_rooms());
    game.press(Key::f11);
    game.press_with(Key::ctrl, Key::f11);
    EXPECT_TRUE(walls_off && npc_overlay_on);

    std::vector<int> followed;
    for (int press = 0; press < 4; ++press) {
        game.press(Key::f5);
        followed.push_back(gen[gen_word::camera_target]);
    }
    // The target moves on by 5 at each press, and the fourth press wraps round to 0.
    EXPECT_THAT(followed, ElementsAre(5, 10, 15, 0));
    // Pixel 59 is in the third column of tiles, so the key puts the hero back on that tile's left
    // edge, 2 * 20 = 40.
    hero_x[leader] = 59;
    game.press_with(Key::ctrl, Key::f5);
    EXPECT_EQ(hero_x[leader], 40);

    hold_key(Key::ctrl);
    // Both keys are held long enough to reach the limits: a tick gets no shorter than 10 ms and no
    // longer than 160.
    game.hold(Key::equals, 100);
    EXPECT_EQ(tick_ms, 10);
    game.hold(Key::keypad_minus, 200);
    release_key(Key::ctrl);
    EXPECT_EQ(tick_ms, 160);
    EXPECT_TRUE(game.shows("160"));

    set_preference(Preference::no_debug_keys, true);
    // Had the key been answered, it would have switched walls_off back to false.
    game.press(Key::f11);
    EXPECT_TRUE(walls_off);
}

TEST(Doors, LeadToTheFirstLinkWhoseTagsHold) {
    GameDef def = two_rooms();
    // Tag 5 is off in a new game. The first link wants it on and is passed over; the second, with
    // -5, wants it off and leads to map 1.
    def.maps[0].door_links = {{.source = 0, .destmap = 0, .tag2 = 5},
                              {.source = 0, .destmap = 1, .tag1 = -5}};
    def.maps[1].name = "Cellar";
    def.maps[1].header[gmap_word::name_ticks] = 30;
    // A door's y is stored one more than its tile's row: row 4 is kept as 5, and the hero arrives
    // at pixel 4 * 20 = 80.
    ASSERT_EQ(def.maps[1].doors[0].y, 5);
    Play game(def);
    // Both values are there to be replaced: entering a map draws a new countdown, and the NPC of
    // the old map gives way to that of the new one, on tile 7, pixel 140.
    random_battle_countdown = 1;
    npc_instances[0].suspend_use = true;

    game.walk(Key::up);
    EXPECT_EQ(current_map, 1);
    EXPECT_EQ(leader_position(), (MapPoint{100, 80}));
    // The followers' trail is moved along with the leader, so that nobody is left at the old map's
    // coordinates.
    EXPECT_EQ(hero_x[trail_slot(3)], 100);
    EXPECT_THAT(random_battle_countdown, AllOf(Ge(40), Le(159)));
    EXPECT_EQ(npc_instances[0].x, 140);
    EXPECT_FALSE(npc_instances[0].suspend_use);
    EXPECT_TRUE(game.shows("Cellar"));
    EXPECT_EQ(fake_backend.palette, master_palette);
}

TEST(Doors, DoNothingWhenTheyOrTheirLinksAreUnsound) {
    // In order: a door number too high, a negative one, a map past the last, a negative map, a tag
    // condition that does not hold, and a link from door 1, which map 0 does not have.
    for (const DoorLink link :
         {DoorLink{0, 100, 1}, {0, -1, 1}, {0, 0, 2}, {0, 0, -1}, {0, 0, 1, 1}, {1, 0, 1}}) {
        GameDef def = two_rooms();
        def.maps[0].door_links = {link};
        const Play game(def);
        // Only 1 names a door that exists; the others are a missing door, numbers out of range and
        // a negative one.
        for (const int door_plus_one : {1, 2, 101, 200, -3})
            take_door(door_plus_one);
        EXPECT_EQ(fade_in_pending, 0);
    }
}

TEST(Doors, DoNotOutliveAFailedLoad) {
    const Play game(two_rooms());
    // Map 0's links are still in memory when map 1 is entered. Were they kept after the failed
    // load, the second door would lead on from map 1.
    delete_file_checked(map_lump_path(1, MapLump::door_links));
    go_there_and_back();
    EXPECT_EQ(current_map, 1);

    // Now the doors themselves are missing, though map 0's links are there: those of the map
    // entered before must not stand in for them.
    delete_file_checked(game_lump(".dox"));
    current_map = 0;
    enter_map();
    take_door(1);
    EXPECT_EQ(current_map, 0);
}

TEST(Doors, KeepARideOnlyWithinTheirMap) {
    GameDef def = starter_game({"", ".0.1.2", ".@a"});
    add_map(def, {"0"});
    link_doors_both_ways(def, {0, 0}, {0, 1});
    link_doors_both_ways(def, {0, 2}, {1, 0});
    def.maps[0].npc_types[0].vehicle_plus_one = 3;
    Play game(def);
    // The NPC on the next tile blocks the step, so the arrow only turns the hero toward it and
    // enter boards it. The ticks that follow let the airship rise.
    game.press({Key::right, Key::enter});
    game.tick(20);
    game.walk(Key::left);
    game.walk(Key::up);
    EXPECT_EQ(leader_tile(), (MapPoint{1, 1})) << "the airship flies over doors";

    // Door 0 leads to door 1 of the same map, so the ride goes on with its height and speed. Door
    // 2, taken below as 3, leads to map 1 and ends it.
    take_door(1);
    EXPECT_EQ(leader_tile(), (MapPoint{3, 1}));
    EXPECT_TRUE(vehicle_state.active);
    EXPECT_EQ(hero_z[trail_slot(1)], 20);
    EXPECT_EQ(hero_speed[leader], 10);
    take_door(3);
    EXPECT_FALSE(vehicle_state.active);
    EXPECT_EQ(hero_z[leader], 0);
}

TEST(MapEntry, ChoosesTheMusic) {
    struct Case {
        int music;
        MapEntry entry;
        int before_battle;
        int expected;
    };
    constexpr int playing = 7;
    // The header holds the song plus one: 3 plays song 2, 0 is silence, and -1 keeps what is
    // playing or, after a battle, brings back the song from before it.
    const Case cases[] = {
        {3, MapEntry::plain, 5, 2},        {0, MapEntry::plain, 5, no_song},
        {-1, MapEntry::plain, 5, playing}, {-1, MapEntry::after_battle, 5, 5},
        {3, MapEntry::after_battle, 5, 2}, {-1, MapEntry::after_battle, no_song, no_song},
    };
    const Play game(two_rooms());
    for (const Case& c : cases) {
        gmap[gmap_word::music] = c.music;
        // Entering the map loads its header again, so the changed music has to be in the map's
        // saved state to count.
        savemapstate_gmap(0, StateKind::map);
        current_song = playing;
        song_before_battle = c.before_battle;
        enter_map(c.entry);
        EXPECT_EQ(current_song, c.expected) << &c - cases;
    }
    // The last case left -1 in the header and no song from before the battle, so without the
    // suspension this entry would end in silence.
    set_suspended(Suspend::ambient_music, true);
    current_song = playing;
    enter_map(MapEntry::after_battle);
    EXPECT_EQ(current_song, playing);
}

TEST(MapEntry, KeepsChangesAsTheSaveRulesSay) {
    struct Case {
        MapSaveRule rule;
        bool saved_by_script;
        int expected;
    };
    // A script's save counts under load_if_saved, but always_reload passes over even a state that
    // exists.
    for (const Case c : {Case{MapSaveRule::load_if_saved, false, 0},
                         {MapSaveRule::load_if_saved, true, all_changes},
                         {MapSaveRule::save_on_leaving, false, all_changes},
                         {MapSaveRule::always_reload, true, 0}}) {
        GameDef def = two_rooms();
        set_save_rules(def.maps[0], c.rule);
        const Play game(def);
        change_map();
        if (c.saved_by_script)
            savemapstate(0, every_part, StateKind::map);
        go_there_and_back();
        EXPECT_EQ(changed_parts(), c.expected) << static_cast<int>(c.rule);
    }
}

TEST(MapEntry, KeepsOnlyTheNpcsAfterABattle) {
    const Play game(two_rooms());
    change_map();
    enter_map(MapEntry::after_battle);
    EXPECT_EQ(changed_parts(), map_part::npc_instances | map_part::npc_definitions);
}

TEST(MapEntry, SavesNothingOfAGameThatWasReset) {
    GameDef def = two_rooms();
    set_save_rules(def.maps[0], MapSaveRule::save_on_leaving);
    const Play game(def);
    change_map();
    // Leaves a saved state of map 0 behind, which the reset must discard along with the changed
    // map in memory.
    go_there_and_back();
    reset_game_state();
    enter_map(MapEntry::after_load);
    EXPECT_EQ(changed_parts(), 0);
    EXPECT_EQ(npc_instances[0].id, 1);
}

TEST(MapEntry, GoesOnWithoutBattlesWhenTheFoeMapIsMissing) {
    GameDef def = starter_game({",0", ".@"});
    add_map(def, {",0"});
    link_doors_both_ways(def, {0, 0}, {1, 0});
    Play game(def);
    EXPECT_EQ(formation_set_at(0, 0), 1);
    delete_file_checked(map_lump_path(1, MapLump::foes));

    game.press(Key::up);
    EXPECT_TRUE(game.answer_error_screen());
    EXPECT_THAT(logged(), HasSubstr("Oh no! Map 1 foemap is missing"));
    game.walk(Key::left);
    EXPECT_EQ(leader_tile(), (MapPoint{0, 0}));
    // Both maps were drawn with foes on this tile, so 0 shows that neither the lump nor the foe
    // map of the map before is used.
    EXPECT_EQ(formation_set_at(0, 0), 0);
}

TEST(MapStates, OfASlotRestoreOnlyThePartsThatWereSaved) {
    const Play game(two_rooms());
    for (int part = map_part::npc_instances; part < every_part; part *= 2) {
        // The part is saved before the changes, so loading undoes that one part alone and the
        // others stay changed. The bit also serves as the slot number, which keeps the rounds
        // apart.
        savemapstate(part, part, StateKind::slot);
        change_map();
        loadmapstate(part, every_part, StateKind::slot);
        EXPECT_EQ(changed_parts(), all_changes & ~part);
        reload_map_parts(0, every_part);
    }
}

TEST(MapStates, OfAMapFallBackOnTheGameOnceDeleted) {
    const Play game(two_rooms());
    change_map();
    savemapstate(0, every_part, StateKind::map);
    // The two deleted parts are not left as they are in memory: loading takes them from the game
    // again, so their changes vanish.
    deletemapstate(0, map_part::npc_definitions | map_part::pass);
    loadmapstate(0, every_part, StateKind::map);
    EXPECT_EQ(changed_parts(), map_part::npc_instances | map_part::tiles | map_part::zones);
}

TEST(MapStates, HoldHeadersAndInstancesAsWordsOf32Bits) {
    const Play game(two_rooms());
    gmap[1] = -2;
    npc_instances[1] = {1, 2, 3, 4, 1, Direction::left, 2, {7, 8, 0x10000}, true, false, false, true};
    const NPCInst npc = npc_instances[1];
    savemapstate(4, map_part::header | map_part::npc_instances, StateKind::slot);

    const std::string header = file_content(temp_file("state4_map.tmp"));
    EXPECT_EQ(header.size(), 32U * 4);
    EXPECT_EQ(header.substr(4, 4), bytes({0xFE, 0xFF, 0xFF, 0xFF}));
    const std::string instances = file_content(temp_file("state4_l.tmp"));
    EXPECT_EQ(instances.size(), 301U * 56);
    // Each 32-bit value is written here as two 16-bit words, the low one first: 0x10000 is 0, 1
    // and true is -1, -1. Fourteen values make the 56 bytes, and instance 1 starts after those of
    // instance 0.
    EXPECT_EQ(instances.substr(56, 56), word_bytes({1, 0, 2, 0, 3, 0, 4,  0,  1, 0, 3, 0, 2,  0,
                                                    7, 0, 8, 0, 0, 1, -1, -1, 0, 0, 0, 0, -1, -1}));

    // Puts the game's own values back first, so that what is compared below can only have come
    // from the files.
    reload_map_parts(0, every_part);
    loadmapstate(4, every_part, StateKind::slot);
    EXPECT_EQ(gmap[1], -2);
    EXPECT_EQ(npc_instances[1], npc);
}

TEST(MapStates, OfAnotherSizeAreReportedAndNotLoaded) {
    GameDef def = two_rooms();
    add_map(def, {std::string(20, '.')});
    const Play game(def);
    change_map();
    savemapstate(2, map_part::tiles | map_part::pass | map_part::zones, StateKind::slot);
    current_map = 2;
    enter_map();
    loadmapstate(2, every_part, StateKind::slot);

    // The layers must all keep the new map's width of 20; a state of 16 by 10 loaded over one of
    // them would lower the sum.
    EXPECT_EQ(map_layers[0].wide + pass_map.wide + zone_map.wide, 3 * 20);
    EXPECT_FALSE(CheckZoneAtTile(zone_map, 7, 9, 9));
    for (const std::string part : {"tile", "pass", "zone"})
        EXPECT_THAT(logged(), HasSubstr("loadmapstate_" + part + "map(" + temp_file("state2_") + part[0] +
                                        ".tmp): tried to load saved " + part +
                                        "map state which is size 16*10, while the map is size 20*10"));
}

GameDef wild_game() {
    GameDef game = starter_game({"@,,,,."});
    // The first set has a rate but no formations. The second has three among empty places:
    // formations 3, 8 and 1, each stored plus one.
    game.formation_sets = {{.step_rate = 30}, {.step_rate = 7, .formations_plus_one = {0, 4, 0, 0, 9, 2}}};
    return game;
}

TEST(RandomBattles, ComeNearerByTheRateOfTheSetUnderfoot) {
    Play game(wild_game());
    set_suspended(Suspend::random_enemies, true);
    random_battle_countdown = 100;
    game.walk(Key::right, 2);
    // Two steps at the first set's rate of 30: 100 - 60 = 40.
    EXPECT_EQ(random_battle_countdown, 40);

    vehicle_state.active = true;
    // Only 2 names a set that exists, whose rate of 7 takes 40 down to 33. The others are out of
    // range and must count nothing.
    for (const int set_plus_one : {2, 200, 256, int32_max}) {
        vehicle_state.vehicle.random_battles = set_plus_one;
        count_step_toward_battle();
    }
    vehicle_state = {};
    EXPECT_EQ(random_battle_countdown, 33);

    // The first two steps take 33 to 3 and then to 0, not below. The third ends on the tile
    // without a set, where the countdown stays at 0 and no battle starts.
    game.walk(Key::right, 3);
    set_suspended(Suspend::random_enemies, false);
    game.tick(3);
    EXPECT_EQ(random_battle_countdown, 0) << "this tile has no set";
    game.walk(Key::left);
    EXPECT_GE(random_battle_countdown, 10) << "an empty set restarts the countdown";
    EXPECT_EQ(last_formation, -1);
}

TEST(RandomBattles, StartAtZeroUnlessTheVehicleForbidsThem) {
    GameDef def = wild_game();
    // The only formation in the set, so the pick can end on nothing but formation 0, whatever the
    // random number.
    def.formation_sets[0].formations_plus_one[7] = 1;
    Play game(def);
    hero_x[leader] = tile_size;
    random_battle_countdown = 0;
    vehicle_state = {.active = true, .vehicle = {.random_battles = vehicle_battles::none}, .npc = 5};
    game.tick();
    EXPECT_EQ(last_formation, -1);
    vehicle_state = {};
    game.tick();
    EXPECT_EQ(last_formation, 0);
}

TEST(RandomBattles, PickFormationsByACursorThatPersists) {
    const Play game(wild_game());
    EXPECT_EQ(pick_random_formation(0), -1);

    replace_random_source([] { return 0.0; });
    const std::array one_step = {pick_random_formation(1), pick_random_formation(1),
                                 pick_random_formation(1)};
    // With 0.0 each pick moves the cursor one step to the next filled place, going on from where
    // the last pick stopped.
    EXPECT_THAT(one_step, ElementsAre(3, 8, 1));
    replace_random_source([] { return 0.5; });
    // Ten steps over three filled places go round three times and one further, from the last,
    // formation 1, to the first, formation 3.
    EXPECT_EQ(pick_random_formation(1), 3) << "half of 19 is nine steps, and one more";
}

} // namespace
