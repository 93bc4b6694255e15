/*
 * Works the debugging tools of a running game by keys: the editor of integer arrays, the teleport
 * tool and the overlay of tags. A test starts a made-up game, opens a tool with its function key,
 * and compares the text and pixels on the screen with the game's own variables, which the tools
 * change in place. Frames with Key::none follow the closing of a tool, to show that its last key
 * does not open the game's menu as well.
 */
#include "menus/tools/npc_dump.h"
#include "support/play.h"
#include "support/scratch.h"
#include "world/current_map.h"
#include "world/hero_movement.h"
#include "world/npc_movement.h"
#include "world/tags.h"

#include <gmock/gmock.h>

namespace {

TEST(IntArrayEditor, ChangesValuesAndBitsWithin16Bits) {
    Play game(starter_game({"@"}));
    int& word = gmap[gmap_word::harm_damage];
    game.press({Key::f9, Key::digit_9, Key::down});
    EXPECT_TRUE(game.shows("gmap(9)")) << game.text();

    game.type("99999");
    EXPECT_THAT(word, testing::AllOf(testing::Ge(9999), testing::Le(32767)));
    word = 4;
    game.press({Key::right, Key::down, Key::digit_0, Key::a, Key::f});
    // Right raises the 4 to 5. On the row of bits, 0, A and F then flip bits 0, 10 and 15: 5 - 1 +
    // 1024 - 32768, as the top bit is the sign of a 16-bit number. The screen puts bit 0 first, so
    // the ones stand for bits 2, 10 and 15.
    EXPECT_EQ(word, 4 + 1024 - 32768);
    EXPECT_TRUE(game.shows("0010000000100001")) << game.text();

    game.press({Key::escape, Key::none});
    EXPECT_FALSE(game.shows("DEBUG MODE"));
    EXPECT_FALSE(game.shows("Items"));
}

// Map 0 has 200 x 200 tiles, and map 1 the smallest size.
GameDef wide_world_and_small_room() {
    std::vector<std::string> rows(200, std::string(200, '.'));
    rows[100][100] = '@';
    rows[100][102] = '#';
    GameDef game = starter_game(rows);
    game.maps[0].name = "World";
    game.maps[add_map(game, {"~a"})].name = "Room";
    return game;
}

int color_of_tile(int tile) {
    return tile + 1;
}

TEST(TeleportTool, ScrollsALargeMapAndMovesThePartyWithinIt) {
    Play game(wide_world_and_small_room());
    game.press(Key::right);
    game.press_with(Key::ctrl, Key::f1);
    game.tick(2);
    EXPECT_TRUE(game.shows("Teleport to map... 0 World")) << game.text();
    EXPECT_TRUE(game.shows("Teleport to position... X = 100 Y = 100"));
    // The party is at the middle, x = 160, and a tile takes 5 pixels, so the wall two tiles to the
    // right is at 170.
    EXPECT_EQ(game.picture().at(160 + 2 * 5, 100), color_of_tile(plain_tile::wall));

    // Forty tiles on, the view has moved 85 pixels to keep 40 beyond the chosen one.
    game.press(Key::enter);
    // With Shift a press moves 8 tiles, so five of them go from 100 to 140.
    for (int stride = 0; stride < 5; ++stride)
        game.press_with(Key::shift, Key::right);
    game.press(Key::up);
    EXPECT_TRUE(game.shows("Position X = 140 Y = 99")) << game.text();
    EXPECT_EQ(game.picture().at(160 + 2 * 5 - 85, 100), color_of_tile(plain_tile::wall));

    // The step that was under way does not carry the leader off the grid.
    game.press(Key::enter);
    game.tick(10);
    EXPECT_EQ(leader_position(), (MapPoint{140 * 20, 99 * 20}));
}

TEST(TeleportTool, PreviewsAnotherMapAfterAPauseAndNeverLandsOutsideIt) {
    Play game(wide_world_and_small_room());
    game.press_with(Key::ctrl, Key::f1);
    game.press({Key::none, Key::right});
    EXPECT_TRUE(game.shows(" 1 Room")) << game.text();
    // After these ten ticks the old map is still drawn, and the next tick brings the Room.
    game.tick(10);
    EXPECT_EQ(game.picture().at(19, 19), color_of_tile(plain_tile::floor));
    game.tick();
    EXPECT_EQ(game.picture().at(19, 19), color_of_tile(plain_tile::water));

    game.press({Key::enter, Key::escape, Key::escape, Key::none, Key::none});
    EXPECT_EQ(current_map, 0);
    EXPECT_FALSE(game.shows("Items"));

    game.press_with(Key::ctrl, Key::f1);
    game.press({Key::none, Key::right, Key::enter, Key::enter, Key::none, Key::none});
    EXPECT_EQ(last_map, 1);
    // The position carried over from the World is outside the Room, so the party lands on the
    // Room's last tile.
    EXPECT_EQ(leader_tile(), (MapPoint{15, 9}));
}

TEST(TagOverlay, SwitchesTagsAndTheNpcsThatDependOnThem) {
    GameDef def = starter_game({"@a"});
    def.maps[0].npc_types[0].tag1 = 2;
    def.tag_names[2] = "Met the king";
    Play game(def);
    game.press({Key::f4, Key::equals, Key::keypad_plus});
    EXPECT_TRUE(game.shows("1  Reserved Tag")) << game.text();
    EXPECT_EQ(game.find("->").value().y, game.find("2  Met the king").value().y);

    // The NPC's tag1 asks for tag 2, so it appears and hides as soon as the tag changes, with no
    // reload of the map.
    game.press_with(Key::ctrl, Key::equals);
    EXPECT_EQ(npc_instances[0].id, 1);
    EXPECT_EQ(game.find("Met the king").value().color, ui_colors[ui_color::highlight]);
    game.press_with(Key::ctrl, Key::keypad_minus);
    EXPECT_FALSE(tag_is_set(2));

    take_log();
    dump_npcs();
    EXPECT_THAT(logged(), testing::HasSubstr("0: ID=0 (hidden) x=20 y=0"));

    // From tag 2, three steps back pass 1 and 0 and wrap round to 1999, the last tag.
    game.press(Key::minus, 3);
    EXPECT_EQ(game.find("->").value().y, game.find("1999").value().y);
}

// The overlay asks for names on every frame: the tags that have none must not fill the log.
TEST(TagOverlay, ShowsTagsWithoutNamesQuietly) {
    for (const bool some_named : {false, true}) {
        GameDef def = starter_game({"@."});
        if (some_named)
            def.tag_names[2] = "Met the king";
        Play game(def);
        take_log();
        game.press(Key::f4);
        game.tick(90); // five seconds
        EXPECT_TRUE(game.shows("6")) << game.text();
        EXPECT_EQ(game.shows("2  Met the king"), some_named);
        EXPECT_THAT(logged(), testing::Not(testing::HasSubstr("File not found"))) << some_named;
    }
}

} // namespace
