// The commands for walkers, NPCs, the camera, tiles, tilesets, zones and map states.

#include "command_cases.h"
#include "foundation/files.h"
#include "game_builder/starter_game.h"
#include "game_builder/text_maps.h"
#include "gamedata/lump_paths.h"
#include "support/scratch.h"
#include "world/camera.h"
#include "world/current_map.h"
#include "world/hero_movement.h"
#include "world/map_entry.h"
#include "world/npc_fields.h"
#include "world/npc_movement.h"

using testing::ElementsAre;

namespace {

// Size of map 0 in tiles. At 20 pixels a tile it is 600 by 400 pixels, and the clamped positions
// and camera limits expected below follow from these two numbers.
constexpr int wide = 30;
constexpr int high = 20;

// Slots 0 to 3 hold NPCs of definitions 0, 1, 0 and 0; definition 2 has no instance.
GameDef map_game() {
    // The '@' puts the hero at 1,1 with a wall to his right. The letters on row 3 fill the NPC
    // slots from left to right at x 2, 3, 5 and 7, and the last one has a wall at x 8. Moving a
    // letter changes the slots and references that the tests name.
    std::vector<std::string> rows{"", ".@#", "", "..ab.a.a#"};
    rows.resize(high, std::string(wide, '.'));
    GameDef game = starter_game(rows);
    MapDef& map = game.maps[0];
    map.npc_types.resize(3);
    map.npc_types[0].speed = 4;
    map.npc_types[1].script_argument = 77;
    map.layers.push_back(map.layers[0]);
    // The header word is one more than the tileset, so 3 gives layer 1 tileset 2, while layer 0
    // keeps the default of the map.
    map.header[gmap_word::layer_tileset(1)] = 3;
    add_map(game, {std::string(17, '.')});

    game.tilesets[0].patterns[1].first_tile = 32;
    // The pattern is set before the copies are made, so they share it. Only tileset 1 then gets
    // another floor, which lets a pixel tell the tilesets apart.
    game.tilesets.resize(3, game.tilesets[0]);
    game.tilesets[1].tiles[plain_tile::floor] = solid_artwork(tile_size, tile_size, 91);
    game.sprites[sprite_type::walkabout].push_back({.frames = {solid_artwork(tile_size, tile_size, 9)}});
    // One colour for every index, so a pixel shows at once whether this palette was used.
    game.palettes.emplace_back().col.fill(92);
    return game;
}

// Samples the middle pixel of a map tile. The camera is taken off first, so the tile has to be in
// view.
int color_at_tile(const Play& game, int x, int y) {
    return game.picture().at(x * tile_size + tile_size / 2 - camera_x,
                             y * tile_size + tile_size / 2 - camera_y);
}

TEST(WalkerCommands, PlaceTurnAndQueryHeroes) {
    Play game(map_game());
    const ExpectResults expect{game};
    // Turning uses the size of the number modulo 4, so -5 becomes 1 and int32_min becomes 0.
    // Setters bring a rank that is too high down to 3, as setheroz does with 9, but getters give 0
    // for ranks 4 and -1. The wrap mode has to be written before the last placement, because until
    // then positions are clamped, as y 9999 is.
    expect({
        {cmd("checkherowall", 0, Direction::right), 1},
        {cmd("checkherowall", 0, Direction::down), 0},
        {cmd("checkherowall", 0, 5), 0},
        {cmd("setherodirection", 0, -5)},
        {cmd("herodirection", 0), 1},
        {cmd("setherodirection", 0, int32_min)},
        {cmd("herodirection", 0), 0},
        {cmd("setherospeed", 1, 99)},
        {cmd("getherospeed", 1), 20},
        {cmd("getherospeed", 4), 0},
        {cmd("setheroframe", 2, 9)},
        {cmd("heroframe", 2), 1},
        {cmd("setheroz", 9, 6)},
        {cmd("puthero", 2, 59, 9999)},
        {cmd("heropixelx", 2), 59},
        {cmd("herox", 2), 2},
        {cmd("heroy", 2), high - 1},
        {cmd("heroy", -1), 0},
        {cmd("setheroposition", 1, 5, 5)},
        {cmd("writegmap", gmap_word::edge_mode, EdgeMode::wrap)},
        {cmd("setheroposition", 3, -1, high + 2)},
        {cmd("heropixely", 3), 40},
    });
    // Rank r is read from index 5 * r. For rank 1 setheroposition fills indices 5 to 9, whereas
    // puthero changes just index 10 for rank 2. Rank 3 ends the array at index 15, where x -1 has
    // wrapped to 29 * 20 = 580.
    EXPECT_THAT(hero_x, ElementsAre(20, 20, 20, 20, 20, 100, 100, 100, 100, 100, 59, 20, 20, 20, 20, 580));
    EXPECT_EQ(hero_z[15], 6);
}

TEST(WalkerCommands, WalkOnTwoAxesAtOnceAndReplaceEarlierMotion) {
    Play game(map_game());
    const ExpectResults expect{game};
    // Each axis holds one motion. The walk left replaces the walk right but leaves the walk up
    // alone, and direction 4 changes neither, so the hero ends at 10 - 3, 10 - 2.
    run_script(game, {cmd("setheroposition", 0, 10, 10), cmd("walkhero", 0, Direction::right, 9),
                      cmd("walkhero", 0, Direction::up, 2), cmd("walkhero", 0, Direction::left, 3),
                      cmd("walkhero", 0, 4, 1), cmd("walknpc", 0, Direction::down, 2)});
    expect({
        {cmd("heroiswalking", 0), 1},
        {cmd("npciswalking", 0), 1},
        {cmd("npcisstill", 0), 0},
        {cmd("herodirection", 0), 3},
    });
    game.tick(20);
    // The two queries are not opposites: definition 2 has no NPC to ask about, so both give 0.
    expect({
        {cmd("heroiswalking", 0), 0},
        {cmd("herox", 0), 7},
        {cmd("heroy", 0), 8},
        {cmd("npcy", 0), 5},
        {cmd("npcisstill", 0), 1},
        {cmd("npcisstill", 2), 0},
        {cmd("npciswalking", 2), 0},
    });
}

TEST(NpcCommands, FindNpcsByDefinitionSlotAndPlace) {
    Play game(map_game());
    const ExpectResults expect{game};
    // An argument of 0 or more names a definition and means its first NPC; a negative one is a
    // reference, -1 minus the slot. Copy 1 of definition 0 sits in slot 2 and is therefore -3.
    // After putnpc, slot 0 covers x 40 to 59 and slot 1 covers x 59 to 78, so pixel 59 finds two
    // NPCs and pixel 60 only slot 1. A copy number of -1 asks for the count.
    expect({
        {cmd("npcreference", 0, 1), -3},
        {cmd("npcreference", 0, 3), 0},
        {cmd("npcreference", -1, 0), 0},
        {cmd("npccopycount", 0), 3},
        {cmd("npcx", 1), 3},
        {cmd("checknpcwall", -4, Direction::right), 1},
        {cmd("setnpcdirection", -3, -7)},
        {cmd("npcdirection", -3), 3},
        {cmd("setnpcframe", -3, 1)},
        {cmd("npcframe", -3), 1},
        {cmd("setnpcextra", -3, 2, 8)},
        {cmd("npcextra", -3, 2), 8},
        {cmd("npcextra", -3, 3), 0},
        {cmd("setnpcposition", -4, int32_max, -1)},
        {cmd("npcpixelx", -4) + cmd("npcpixely", -4), (wide - 1) * tile_size},

        {cmd("putnpc", 1, 59, 60)},
        {cmd("npcatspot", 2, 3, -1), 2},
        {cmd("npcatspot", 2, 3, 1), -2},
        {cmd("npcatspot", 2, 3, 2), 0},
        {cmd("npcatpixel", 59, 79, -1), 2},
        {cmd("npcatpixel", 60, 79, 0), -2},
        {cmd("npcatpixel", 60, 80, -1), 0},

        // A free slot can still be read.
        {cmd("destroynpc", 0)},
        {cmd("npcx", -1), 2},
        {cmd("getnpcid", -1), -1},
        {cmd("getnpcid", -301), -1},
    });
    // A negative id hides an NPC and keeps its definition, which is -1 minus the id: here 0.
    npc_instances[2].id = -1;
    // Slot 0 is destroyed and slot 2 hidden, so the first copy of definition 0 is now slot 3.
    // Searches by definition or place pass over the hidden NPC, but its reference still works.
    expect({
        {cmd("npcreference", 0, 0), -4},
        {cmd("npcatspot", 5, 3, -1), 0},
        {cmd("getnpcid", -3), 0},
        {cmd("changenpcid", -3, 3)},
        {cmd("changenpcid", -3, 2)},
        {cmd("npcreference", 2, 0), -3},
    });
}

TEST(NpcCommands, SetFlagsThatANewNpcDoesNotInherit) {
    Play game(map_game());
    const ExpectResults expect{game};
    // A new NPC takes the highest free slot, 299 on this map.
    const int made = -300;
    // Packs four yes-or-no answers into one number, so 1101 means all but usable. The expression
    // is evaluated anew in each row that lists it.
    const Expr flags = cmd("npcignoreswalls", made) * 1000 + cmd("npcobstructs", made) * 100 +
                       cmd("npcusable", made) * 10 + cmd("npcmoves", made);
    // Column 99 is clamped to the last one and direction -6 becomes 2. The second NPC gets the
    // same slot back, so 111 proves that the flags start afresh and are not left over from the
    // destroyed one.
    expect({
        {cmd("createnpc", 3, 0, 0, 0), 0},
        {cmd("npcmoves", 2), 0, "(5): cmd479: invalid npc reference; no NPCs of ID 2 exist"},
        {cmd("createnpc", 2, 99, 6, -6), made},
        {cmd("npcx", 2), wide - 1},
        {cmd("npcdirection", 2), 2},
        {cmd("setnpcignoreswalls", 2, 5)},
        {cmd("setnpcusable", made, 0)},
        {flags, 1101},
        {cmd("setnpcobstructs", made, 0)},
        {cmd("setnpcmoves", made, 0)},
        {flags, 1000},
        {cmd("destroynpc", made)},
        {cmd("npcusable", made), 0, "(5): cmd477: invalid npc reference -300 (maybe the NPC was deleted?)"},
        {cmd("createnpc", 2, 0, 0, 0), made},
        {flags, 111},
    });
}

TEST(NpcCommands, CreateOverAHiddenNpcOnlyWhenNoSlotIsFree) {
    Play game(map_game());
    const ExpectResults expect{game};
    npc_instances[1].id = -2;
    // Four of the 300 slots are taken, so 296 more NPCs fill the map. The next one takes over slot
    // 1, which holds the hidden NPC, and gets reference -2. After that no hidden NPC is left to
    // replace, and creation gives 0.
    expect({
        {while_(cmd("npccopycount", 2) < 296, {cmd("createnpc", 2, 9, 9, 0)})},
        {cmd("createnpc", 0, 4, 5, 0), -2,
         "(4): create NPC: trying to create NPC id 0 at 80,100; warning: had to overwrite tag-disabled NPC "
         "id 1 "
         "at 60,60: too many NPCs exist"},
        {cmd("createnpc", 0, 4, 5, 0), 0,
         "(4): create NPC: trying to create NPC id 0 at 80,100; failed: too many NPCs exist"},
    });
}

TEST(NpcCommands, ReadAndAlterDefinitions) {
    Play game(map_game());
    const ExpectResults expect{game};
    // Scripts read 0 for this word whatever it holds here, while read_npc_int at the end does
    // reach it.
    npc_types[1].zone = 4;
    npc_instances[3].id = 400; // a definition that the map lacks
    // A reference given to alternpc leads to the definition, so the change is not limited to one
    // NPC. An empty slot or a missing definition reads as 0. Picture 2 does not exist, so picture
    // 1 stays.
    expect({
        {cmd("readnpc", -2, npc_word::script_argument), 77},
        {cmd("readnpc", 1, npc_word::zone), 0},
        {cmd("readnpc", -4, npc_word::speed), 0},
        {cmd("readnpc", -9, npc_word::speed), 0},
        {cmd("alternpc", -4, npc_word::speed, 1)},
        {cmd("alternpc", 2, npc_word::speed, 3)},
        {cmd("readnpc", 2, npc_word::speed), 3},
        {cmd("alternpc", -2, npc_word::picture, 1)},
        {cmd("alternpc", -2, npc_word::picture, 2)},
        {cmd("readnpc", 1, npc_word::picture), 1},
    });
    EXPECT_EQ(color_at_tile(game, 3, 3), 209);
    expect({{cmd("alternpc", 1, npc_word::palette, 1)}});
    EXPECT_EQ(color_at_tile(game, 3, 3), 92);

    write_npc_int(npc_types[1], npc_word::zone, 6);
    // The count is 16, one past the last word, so the write has to be logged as an error.
    write_npc_int(npc_types[1], npc_word::count, 7);
    EXPECT_EQ(read_npc_int(npc_types[1], npc_word::zone), 6);
    EXPECT_THAT(take_log(), testing::HasSubstr("write_npc_int: 16 is an invalid integer offset"));
}

TEST(CameraCommands, PanFocusAndFollow) {
    Play game(map_game());
    const ExpectResults expect{game};
    // Pans and focuses take several ticks, so the script must wait before the position is
    // compared.
    const Expr wait = cmd("waitforcamera");
    // The rows share one game, and each pan starts where the row before left the camera. The view
    // is 320 by 200, which limits the camera to 280,200. Focusing on x,y puts it at x - 150, y -
    // 90, so tile 15,10 at pixel 300,200 gives 150,110. A pan runs for whole ticks, so 20 pixels
    // at speed 8 end after 16.
    const struct {
        Block script;
        MapPoint camera;
    } cases[] = {
        {{cmd("putcamera", 9999, -5)}, {280, 0}},
        {{cmd("pancamera", 7, 2, 5), wait}, {240, 0}},
        {{cmd("pancamera", Direction::down, 1, 0), wait}, {240, 20}},
        {{cmd("pancamera", Direction::down, 1, 8), wait}, {240, 36}}, // two and a half ticks
        {{cmd("focuscamera", 15, 10, -7), wait}, {150, 110}},
        {{cmd("focuscamera", 0, high, 9), wait}, {0, 200}},
        {{cmd("putnpc", 1, 200, 150), cmd("camerafollowsnpc", 1), cmd("camerafollowsnpc", 2)}, {50, 60}},
        {{cmd("puthero", 3, 300, 200), cmd("camerafollowshero", 9)}, {150, 110}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        EXPECT_TRUE(run_script(game, row.script).finished);
        expect({{cmd("camerapixelx"), row.camera.x}, {cmd("camerapixely"), row.camera.y}});
    }
}

TEST(MapCommands, ReadAndWriteTilesWallsAndTheHeader) {
    Play game(map_game());
    const ExpectResults expect{game};
    // Positions are clamped, so -1,20 means 0,19. Tile 256 is refused and leaves 255 in place,
    // whereas a passability of 999 is cut to 255. Layer 2 does not exist and reads as 0.
    expect({
        {cmd("writemapblock", 0, high - 1, 255)},
        {cmd("writemapblock", 0, high - 1, 256)},
        {cmd("writemapblock", -1, high, 9, 1)},
        {cmd("readmapblock", 0, high - 1, 1), 9},
        {cmd("readmapblock", -5, 9999), 255},
        {cmd("readmapblock", 2, 1, 2), 0},
        {cmd("writepassblock", 99, 0, 999)},
        {cmd("readpassblock", wide - 1, -1), 255},
        {cmd("writegmap", 20, 5)},
        {cmd("readgmap", gmap_word::layer_tileset(1)), 0},
        {cmd("writegmap", gmap_word::edge_mode, EdgeMode::edge_tile)},
        {cmd("writegmap", gmap_word::edge_tile, 40)},
        {cmd("readgmap", gmap_word::edge_tile), 40},
    });
    EXPECT_EQ(gmap[gmap_word::x_offset], 0);
    // Tile 40 is painted in colour 41, as tile 0 is in colour 1. Column -1 is in view because this
    // edge mode lets the camera leave the map.
    EXPECT_EQ(color_at_tile(game, -1, 0), 41);
}

TEST(MapCommands, TellTheSizeOfAnyMap) {
    GameDef definition = map_game();
    definition.gen[gen_word::start_map] = 1;
    Play game(definition);
    const ExpectResults expect{game};
    expect({
        {cmd("currentmap"), 1},
        {cmd("mapwidth"), 17},
        {cmd("mapheight", -1), 10},
        {cmd("mapwidth", 0), wide},
        {cmd("mapheight", 0), high},
        {cmd("mapwidth", 2), 0, "(5): mapwidth: invalid map number 2"},
    });
    // The size of a map other than the current one is read from its tile lump, so without the file
    // the width is 0.
    delete_file_checked(map_lump_path(0, MapLump::tiles));
    expect({{cmd("mapwidth", 0), 0}});
}

TEST(MapCommands, ShowABackdropInPlaceOfTheMap) {
    Play game(map_game());
    const ExpectResults expect{game};
    expect({{cmd("showbackdrop", int32_max)}});
    EXPECT_EQ(color_at_tile(game, 0, 0), 180);
    expect({{cmd("showmap")}});
    EXPECT_EQ(color_at_tile(game, 0, 0), 1);
}

TEST(MapCommands, SaveLoadResetAndDeleteStates) {
    Play game(map_game());
    const ExpectResults expect{game};
    const auto write = [](int tile) { return cmd("writemapblock", 0, 0, tile); };
    const Expr tile = cmd("readmapblock", 0, 0);
    // Saving to 32 stores nothing, and loading it or the empty slot 0 leaves tile 8 alone.
    // Resetting the passability does not touch the tiles. Once the states are deleted, loading 255
    // gives the tile of the map itself, 0, and not the saved 8.
    expect({
        {write(7)},
        {cmd("savemapstate", map_part::tiles, 31)},
        {cmd("savemapstate", map_part::tiles, 32)},
        {write(8)},
        {cmd("savemapstate", map_part::tiles, 255)},
        {cmd("loadmapstate", map_part::tiles, 32)},
        {cmd("loadmapstate", map_part::tiles, 0)},
        {tile, 8},
        {cmd("loadmapstate", map_part::tiles, 31)},
        {cmd("resetmapstate", map_part::pass)},
        {tile, 7},
        {cmd("resetmapstate", map_part::tiles)},
        {tile, 0},
        {cmd("loadmapstate", map_part::tiles, 255)},
        {tile, 8},
        {cmd("deletemapstate", map_part::tiles)},
        {cmd("loadmapstate", map_part::tiles, 255)},
        {tile, 0},
    });
}

TEST(TilesetCommands, LoadForNowOrChangeTheHeader) {
    Play game(map_game());
    const ExpectResults expect{game};
    const Expr tilesets = cmd("layertileset", 0) * 10 + cmd("layertileset", 1);
    // Tileset 3 does not exist, so nothing changes. Without a layer, tileset 1 reaches layer 0 but
    // not layer 1, which names its own.
    expect({{cmd("loadtileset", 3)}, {tilesets, 2}, {cmd("loadtileset", 1)}, {tilesets, 12}});
    EXPECT_EQ(color_at_tile(game, 0, 0), 91);
    // What loadtileset sets is lost when -1 without a layer reloads the header; -1 for a single
    // layer does nothing. changetileset writes the header, so its 1 survives the reload. With -9,
    // layer 1 loses its own tileset and falls back on the default 1, which gives 21.
    expect({
        {cmd("loadtileset", 0, 1)},
        {cmd("loadtileset", -1, 0)},
        {tilesets, 10},
        {cmd("loadtileset", -1)},
        {tilesets, 2},
        {cmd("changetileset", 1, -1)},
        {cmd("loadtileset", -1)},
        {tilesets, 12},
        {cmd("changetileset", -9, 1)},
        {cmd("changetileset", 2, 0)},
        {tilesets, 21},
        {cmd("layertileset", 2), 0},
    });
}

TEST(TilesetCommands, ReachTheAnimations) {
    Play game(map_game());
    const ExpectResults expect{game};
    // Offsets wrap at 160 and keep their sign, so -170 becomes -10. Tiles below 160 come back
    // unchanged even for a missing layer. Tiles 160 to 207 belong to pattern 0 and those from 208
    // to 255 to pattern 1, so 207 gives 207 - 160 = 47 and 208 gives the first tile set above, 32.
    expect({
        {cmd("settileanimationoffset", 0, 170)},
        {cmd("settileanimationoffset", 1, -170, 1)},
        {cmd("settileanimationoffset", 2, 5)},
        {cmd("gettileanimationoffset", 0), 10},
        {cmd("gettileanimationoffset", 1), 0},
        {cmd("gettileanimationoffset", 1, 1), -10},
        {cmd("animationstarttile", 159, 9), 159},
        {cmd("animationstarttile", 207), 47},
        {cmd("animationstarttile", 208), 32},
        {cmd("animationstarttile", 208, 2), 0},
        {cmd("animationstarttile", 256), 0},
    });
}

TEST(ZoneCommands, CoverATileWithUpToFifteenZones) {
    Play game(map_game());
    const ExpectResults expect{game};
    // Positions off the map are errors here and are not clamped. With -1, zoneatspot gives the
    // last index and not the count: -1 for no zone, 1 for two. Zones 9999, 20 and 1 to 13 make
    // fifteen, so 14 is refused until 20 is taken away.
    expect({
        {cmd("readzone", 1, wide, 0), 0, "(5): cmd480: invalid map position 30,0 -- map is 30*20 tiles"},
        {cmd("zonetilecount", 10000), 0, "(5): cmd483: invalid zone ID 10000"},
        {cmd("zoneatspot", 4, 5, -1), -1},
        {cmd("writezone", 9999, 4, 5, 1), 0},
        {cmd("writezone", 9999, 5, 5, -3), 0},
        {cmd("writezone", 20, 4, 5, 1), 0},
        {cmd("readzone", 20, 4, 5), 1},
        {cmd("readzone", 20, 5, 4), 0},
        {cmd("zonetilecount", 9999), 2},
        {cmd("zoneatspot", 4, 5, -1), 1},
        {cmd("zoneatspot", 4, 5, 1), 20},
        {cmd("zoneatspot", 4, 5, 2), 0},
        {cmd("zoneatspot", 4, 5, -2), 0, "(5): zone at spot: bad 'count' argument -2"},
        {for_(local(0), 1, 13, {cmd("writezone", local(0), 4, 5, 1)})},
        {cmd("writezone", 14, 4, 5, 1), 1,
         "(2): writezone: the maximum number of zones, 15, already overlap at 4,5; attempt to add another "
         "failed"},
        {cmd("writezone", 20, 4, 5, 0), 0},
        {cmd("writezone", 14, 4, 5, 1), 0},
    });
}

} // namespace
