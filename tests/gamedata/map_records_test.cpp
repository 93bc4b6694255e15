#include "foundation/hooks.h"
#include "gamedata/doors.h"
#include "gamedata/inventory_blocks.h"
#include "gamedata/map_header.h"
#include "gamedata/npc_records.h"
#include "gamedata/record_strings.h"
#include "gamedata/tile_map_file.h"
#include "record_test_game.h"

#include <gmock/gmock.h>

#include <algorithm>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

const std::string blank_header(7, '\0');

std::string tile_file(int wide, int high, int payload) {
    return blank_header + word_bytes({wide, high}) + std::string(payload, '\x07');
}

} // namespace

TEST(NPCDefinitions, KeepTheirWordsAndTranslateTheFastSpeed) {
    open_current_loose_game();
    const std::string lump = blank_header + as_second_record(numbered_words(16));
    put_file("n", lump + "spare");

    const std::vector<NPCType> loaded = LoadNPCDefs("n");
    ASSERT_EQ(loaded.size(), 2U);
    const NPCType& npc = loaded[1];
    EXPECT_THAT(numbers(npc.picture, npc.palette, npc.movement, npc.speed, npc.text_box, npc.facing,
                        npc.item_plus_one, npc.push, npc.activation, npc.tag1, npc.tag2, npc.one_time_number,
                        npc.script, npc.script_argument, npc.vehicle_plus_one, npc.zone),
                ElementsAre(0, 1, 2, 10, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    ASSERT_TRUE(SaveNPCDefs("n", loaded));
    EXPECT_EQ(file_content("n"), lump);
}

TEST(NPCDefinitions, FollowTheRecordSizeOfTheGame) {
    open_old_loose_game();
    put_file("n", blank_header + encode_words(numbered_words(34)));
    EXPECT_EQ(LoadNPCDefs("n").at(1).picture, 15);
    EXPECT_EQ(LoadNPCDefs("n").at(1).zone, 0);

    setbinsize(RecordKind::npc_definition, 34);
    EXPECT_EQ(LoadNPCDefs("n").at(1).picture, 17);
    EXPECT_THAT(take_log(), HasSubstr("Attempt to write NPC data out-of-range. offset=16 value=33"));
    EXPECT_TRUE(LoadNPCDefs("missing").empty());

    setbinsize(RecordKind::npc_definition, 0);
    EXPECT_TRUE(LoadNPCDefs("n").empty());
}

TEST(NPCDefinitions, AreReachedByWordNumberWithoutLosingTheirSprite) {
    NPCType npc;
    npc.sprite.palette = std::make_shared<Palette16>();
    SetNPCD(npc, npc_word::script_argument, 100000);
    EXPECT_EQ(npc.script_argument, 100000);
    EXPECT_EQ(GetNPCD(npc, npc_word::palette), -1);
    EXPECT_TRUE(npc.sprite.palette);
    EXPECT_EQ(GetNPCD(npc, 16), 0);
    EXPECT_THAT(logged(), HasSubstr("Attempt to read NPC data out-of-range. offset=16"));
}

TEST(NPCDefinitions, FillAFixedTableNoFurtherThanItsEndAndClearItsSprites) {
    open_current_loose_game();
    std::vector<NPCType> table(max_npc_definitions);
    table[9].sprite.palette = std::make_shared<Palette16>();
    put_file("n", blank_header + std::string(2 * 32, '\0'));
    EXPECT_EQ(LoadNPCD("n", table), 2);
    EXPECT_FALSE(table[9].sprite.palette);

    put_file("n", blank_header + std::string(600 * 32, '\0'));
    EXPECT_EQ(LoadNPCD("n", table), 500);

    static std::string error;
    foundation_hooks.fatal_error = [](std::string_view message) { error = message; };
    table.resize(10);
    EXPECT_EQ(LoadNPCD("n", table), 0);
    EXPECT_EQ(error, "Programmer error! LoadNPCD: dat() length 9");
}

TEST(NPCInstances, AreStoredInColumnsOfTilesAndKeepTheirFlags) {
    std::vector<int> columns(1500);
    columns[1] = 5, columns[301] = 1, columns[601] = -4, columns[901] = 3, columns[1201] = 2;
    put_file("l", blank_header + encode_words(columns));
    std::vector<NPCInst> npcs(301, {.xgo = 20, .extra = {1, 2, 3}, .suspend_use = true});

    LoadNPCL("l", npcs);
    EXPECT_EQ(npcs[1],
              (NPCInst{.x = 100, .id = -4, .dir = Direction::left, .frame = 2, .suspend_use = true}));
    EXPECT_EQ(npcs[0].y, -20);
    EXPECT_EQ(npcs[300], NPCInst{.suspend_use = true});

    // Halves go to the even tile, and the row has its 1 added first.
    npcs[2].x = npcs[2].y = 50;
    columns[2] = 2, columns[302] = 4;
    ASSERT_TRUE(SaveNPCL("copy", npcs));
    EXPECT_EQ(file_content("copy"), blank_header + encode_words(columns));
}

TEST(NPCInstances, ComeFromOldSavesRelativeToAnOffset) {
    const std::vector<int> buffer = numbered_words(15);
    std::vector<NPCInst> npcs(3, {.id = 9});
    int position = 1;
    DeserNPCL(npcs, position, buffer, 2, 100, 200);
    EXPECT_EQ(position, 15);
    EXPECT_THAT(
        numbers(npcs[1].x, npcs[1].y, npcs[1].id, npcs[1].dir, npcs[1].frame, npcs[1].xgo, npcs[1].ygo),
        ElementsAre(102, 204, 6, 8, 10, 12, 14));
    EXPECT_EQ(npcs[2].id, 0);

    std::vector<int> written(15);
    position = 1;
    SerNPCL(npcs, position, written, 2, 100, 200);
    EXPECT_EQ(written, buffer);

    position = 0;
    DeserNPCL(npcs, position, buffer, 300, 0, 0);
    EXPECT_EQ(numbers(position, npcs[2].x, npcs[2].y), numbers(2100, 2, 0));
}

TEST(InventoryBlocks, OlderOnePacksEachStackIntoAWord) {
    Inventory inventory;
    inventory[1] = {.used = true, .item = 4, .count = 3, .caption = "Pie\xFF"};
    std::vector<int> buffer(2641, 77);
    int position = 2;
    SerInventory8Bit(inventory, position, buffer);
    EXPECT_EQ(position, 2641);
    EXPECT_THAT(std::span(buffer).subspan(2, 5), ElementsAre(1, 77, 77, 0, 0x0305));
    EXPECT_THAT(std::span(buffer).subspan(2 + 239 + 10, 7), ElementsAre(' ', 0, 'P', 'i', 'e', 255, 0));
    EXPECT_EQ(buffer[2 + 2615], 77);

    Inventory loaded;
    position = 2;
    DeserInventory8Bit(loaded, position, buffer);
    EXPECT_EQ(position, 2641);
    EXPECT_EQ(loaded[0], InventorySlot{.item = -1});
    EXPECT_EQ(loaded[1], (InventorySlot{.used = true, .item = 4, .count = 3}));
    CleanInventory(inventory);
    EXPECT_EQ(inventory[1], (InventorySlot{.item = 4, .count = 3}));
}

TEST(InventoryBlocks, NewerOneHoldsPairsUpToTheLastSlot) {
    Inventory inventory;
    std::vector<int> buffer = {7, 0, 300, 12, 5, 5};
    int position = 0;
    DeserInventory16Bit(inventory, position, buffer, 598, 700);
    EXPECT_EQ(position, 4);
    EXPECT_EQ(inventory[598], InventorySlot{.item = 7});
    EXPECT_EQ(inventory[599], (InventorySlot{.used = true, .item = 300, .count = 12}));

    position = 1;
    SerInventory16Bit(inventory, position, buffer, 598, to_last_slot);
    EXPECT_THAT(buffer, ElementsAre(7, -1, 0, 300, 12, 5));
}

TEST(TileMapFiles, AreInspectedStrictlyAndLoadedLeniently) {
    struct Case {
        TilemapInfo stored;
        int extra_bytes;
        bool valid;
        TilemapInfo loaded;
    };
    const Case cases[] = {
        {{64, 32, 3}, 5, true, {64, 32, 3}},           {{64, 32, 12}, 0, true, {64, 32, 8}},
        {{64, 32, 0}, 100, false, {64, 32, 1}},        {{15, 9, 1}, 0, false, {16, 10, 1}},
        {{32678, 10, 1}, 0, true, {32678, 10, 1}},     {{32679, 10, 1}, 0, false, {32678, 10, 1}},
        {{32678, 32678, 0}, 9, false, {32678, 10, 1}},
    };
    for (const auto& [stored, extra_bytes, valid, loaded] : cases) {
        SCOPED_TRACE(testing::Message() << stored.wide << "x" << stored.high << "x" << stored.layers);
        const int payload = stored.layers * stored.wide * stored.high + extra_bytes;
        put_file("t", tile_file(stored.wide, stored.high, payload));
        EXPECT_EQ(GetTilemapInfo("t"), valid ? std::optional(loaded) : std::nullopt);

        const std::vector<TileMap> layers = LoadTilemaps("t");
        const TileMap& last = layers.back();
        EXPECT_EQ((TilemapInfo{last.wide, last.high, last.layernum + 1}), loaded);
        ASSERT_EQ(size_of(last.data), loaded.wide * loaded.high);
        EXPECT_EQ(std::ranges::count(last.data, 7), std::min(payload, size_of(last.data)));
    }
    EXPECT_THAT(logged(), HasSubstr("tilemap t (64x32) bad length or size; 111 bytes"));
    EXPECT_THAT(logged(), testing::Not(HasSubstr("15x9")));
    EXPECT_FALSE(GetTilemapInfo("missing"));
    EXPECT_EQ(LoadTilemap("missing").data.size(), 160U);
}

TEST(TileMapFiles, HoldLayersRowByRowAndSurviveAFailedSave) {
    std::vector<TileMap> layers;
    CleanTilemaps(layers, 16, 10, 2);
    layers[1].data[layers[1].index(3, 2)] = 200;
    ASSERT_TRUE(SaveTilemaps(layers, "t"));
    std::string expected = blank_header + bytes({16, 0, 10, 0}) + std::string(320, '\0');
    expected[11 + 160 + 35] = '\xC8';
    EXPECT_EQ(file_content("t"), expected);
    EXPECT_EQ(LoadTilemaps("t").at(1).data, layers[1].data);

    const FileSizeLimit full_disk(100);
    EXPECT_FALSE(SaveTilemap(layers[0], "t"));
    EXPECT_EQ(file_content("t"), expected);
}

TEST(DoorFiles, HoldThreeColumnsForEachMap) {
    put_file("dox", as_second_record(numbered_words(300)));
    const Doors doors = LoadDoors("dox", 1).value();
    EXPECT_EQ(doors[7], (Door{7, 107, 207}));
    EXPECT_TRUE(doors[7].exists());
    EXPECT_FALSE(doors[8].exists());
    EXPECT_EQ(LoadDoors("dox", 2), Doors{});
    EXPECT_EQ(LoadDoors("dox", -1), Doors{});
    EXPECT_FALSE(LoadDoors("missing", 0));

    ASSERT_TRUE(SaveDoors("copy", doors, 1));
    EXPECT_EQ(file_content("copy"), file_content("dox"));
}

TEST(DoorFiles, HoldFiveColumnsOfLinksBehindAHeader) {
    const std::string columns = encode_words(numbered_words(1000));
    put_file("d", "ignored" + columns);
    const DoorLinks links = LoadDoorLinks("d").value();
    EXPECT_EQ(links[199], (DoorLink{199, 399, 599, 799, 999}));

    ASSERT_TRUE(SaveDoorLinks("d", links));
    EXPECT_EQ(file_content("d"), bytes({0xFD, 0x99, 0x99, 0, 0, 0xD0, 0x07}) + columns);
    ASSERT_TRUE(SaveDoorLinks("d", links, LinkHeader::without));
    EXPECT_EQ(file_content("d"), columns);
    EXPECT_FALSE(LoadDoorLinks("missing"));
    EXPECT_THAT(logged(), HasSubstr("couldn't load missing"));
}

TEST(MapHeaders, OfOldGamesGetTheDefaultsOfTheWordsTheyLack) {
    open_old_loose_game();
    std::vector<int> words = numbered_words(20);
    words[0] = 6;
    words[19] = 0b101;
    put_file(game_lump(".map"), as_second_record(words));

    std::vector<int> header = load_map_header(1);
    ASSERT_EQ(header.size(), 32U);
    EXPECT_EQ(header[31], 2);
    EXPECT_EQ(map_npc_save_rule(header), MapSaveRule::always_reload);
    EXPECT_THAT(numbers(map_layer_visible(header, 0), map_layer_visible(header, 1),
                        map_layer_visible(header, 2), map_layer_visible(header, 3),
                        map_layer_visible(header, 99)),
                ElementsAre(1, 1, 0, 1, 0));

    header[24] = 3, header[25] = 50, header[26] = 1;
    EXPECT_THAT(
        numbers(map_layer_tileset(header, 1), map_layer_tileset(header, 2), map_layer_tileset(header, 3)),
        ElementsAre(6, 2, 0));
}

TEST(RecordStrings, ClampTheirLengthAndStayInsideTheArray) {
    EXPECT_EQ(intbuf_to_string_at(std::vector<int>{20, 'x', 'a', 300, 'b', 'c'}, 0, 3, 1), "ab");
    EXPECT_EQ(intbuf_to_string_at(std::vector<int>{-3, 'a'}, 0, 16), "");
    EXPECT_EQ(intbuf_to_string(std::vector<int>{3, 0x6261, -0x0101}, 0, 38), "ab\xFF");
    EXPECT_EQ(intbuf_string(std::vector<int>{5, 0x64636261, 0x6665}), "abcde");
    EXPECT_EQ(intbuf_string(std::vector<int>{int32_max, 0x64636261}), "abcd");
    EXPECT_EQ(intbuf_string(std::vector<int>{-1, 0x61}), "");
    EXPECT_EQ(intbuf_string({}), "");

    put_file("names", word_bytes({0, 0, 0, 2, 'h', 'i'}));
    EXPECT_EQ(read_record_string(1, "names", 6, 0, 2), "hi");
    EXPECT_EQ(read_record_string(2, "names", 6, 0, 2), "");
}

TEST(RecordStrings, AreWrittenCutOrPaddedToTheirField) {
    std::vector<int> words(5, 9);
    string_to_intbuf_packed("ab\xE9", words, 0, 5);
    EXPECT_THAT(words, ElementsAre(3, 0x6261, 0xE9, 0, 9));
    string_to_intbuf("wxyz", words, 0, 2, 1);
    EXPECT_THAT(words, ElementsAre(2, 0x6261, 'w', 'x', 9));
    SetIntPairFloat(words, 3, -1.0F);
    EXPECT_THAT(words, ElementsAre(2, 0x6261, 'w', 0, -16512));
    EXPECT_EQ(GetIntPairFloat(words, 3), -1.0F);

    std::array<std::int16_t, 3> shorts{};
    string_to_wordbuf("a\xE9xyz", shorts, 0, 3);
    EXPECT_EQ(wordbuf_to_string(shorts, 0, 38), "a\xE9xy");
}
