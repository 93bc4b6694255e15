/*
 * Checks which zones a ZoneMap reports for a tile, how slots are reused, and what survives saving
 * and loading. The in-memory tests start from empty_map, change tiles through SetZoneTile and
 * UnsetZoneTile, and read them back with GetZonesAtTile. The file tests share the name map.z: they
 * save a map first, then read the written document through stored or alter it through edit_file
 * before loading it again.
 */
#include "foundation/random.h"
#include "foundation/reload/document_file.h"
#include "foundation/reload/node_path.h"
#include "gamedata/zone_map.h"
#include "graphics/tile_map.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

using namespace Reload;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

namespace {

ZoneMap empty_map(int wide, int high) {
    ZoneMap map;
    CleanZoneMap(map, wide, high);
    return map;
}

// Loads the file again on each call, so it sees the latest save. The temporary document outlives
// the building of the returned string.
std::string stored(std::string_view path) {
    return GetString(DocumentNodeByPath(LoadDocument("map.z").get(), path));
}

void edit_file(auto edit) {
    const DocumentPtr document = LoadDocument("map.z");
    edit(DocumentRoot(document.get()));
    ASSERT_TRUE(SerializeBin("map.z", document.get()));
}

TEST(Zones, FifteenFitOnATile) {
    ZoneMap map = empty_map(5, 5);
    for (int id = 1; id <= 15; ++id)
        EXPECT_TRUE(SetZoneTile(map, id, 4, 4));
    // Zone 15 is already here, so setting it again succeeds on a full tile and still counts one
    // tile.
    EXPECT_TRUE(SetZoneTile(map, 15, 4, 4));
    EXPECT_EQ(GetZoneInfo(map, 15).numtiles, 1);
    EXPECT_FALSE(SetZoneTile(map, 16, 4, 4));
    EXPECT_THAT(logged(), HasSubstr("SetZoneTile: tile too full"));
    EXPECT_EQ(map.zones.size(), 15U);
}

TEST(Zones, ASlotIsSharedWithinABlockUntilItsLastUserLeaves) {
    ZoneMap map = empty_map(4, 4);
    SetZoneTile(map, 7, 0, 0);
    SetZoneTile(map, 7, 1, 0);
    SetZoneTile(map, 8, 3, 3);
    // Zone 7 still holds the first slot through tile 1,0, so 9 takes the third, after 8. Once 7
    // leaves that tile too, 10 gets the first slot, and listing by slot gives 10, 8, 9.
    UnsetZoneTile(map, 7, 0, 0);
    SetZoneTile(map, 9, 3, 3);
    UnsetZoneTile(map, 7, 1, 0);
    SetZoneTile(map, 10, 3, 3);
    EXPECT_THAT(GetZonesAtTile(map, 3, 3), ElementsAre(10, 8, 9));
}

TEST(Zones, ATileThatFindsItsBlockFullStaysCrowded) {
    ZoneMap map = empty_map(4, 4);
    for (int tile = 0; tile < 16; ++tile)
        SetZoneTile(map, tile + 1, tile % 4, tile / 4);
    EXPECT_THAT(GetZonesAtTile(map, 3, 3), ElementsAre(16));

    TileMap layer;
    ZoneToTileMap(map, layer, 16, 2);
    EXPECT_EQ(readblock(layer, 3, 3), 4);
    EXPECT_EQ(readblock(layer, 0, 0), 0);

    // Removing the zone empties the tile but does not end its crowded state, and the zone itself
    // stays in the count of 16.
    UnsetZoneTile(map, 16, 3, 3);
    DebugZoneMap(map, 3, 3);
    EXPECT_THAT(logged(), HasSubstr("ZoneMap dump: 4*4, 16 zones, 1 crowded tiles, 1132B memory used"));
    EXPECT_THAT(logged(), HasSubstr(" tile 3,3: 1000000000000000"));
}

TEST(Zones, BehaveAsPlainSetsThroughEditsAndAReload) {
    ZoneMap map = empty_map(6, 5);
    std::map<std::pair<int, int>, std::set<int>> model;
    for (int step = 0; step < 5000; ++step) {
        const int x = random_below(6), y = random_below(5), id = 1 + random_below(24);
        std::set<int>& ids = model[{x, y}];
        if (random_below(2) == 0) {
            UnsetZoneTile(map, id, x, y);
            ids.erase(id);
        } else if (SetZoneTile(map, id, x, y)) {
            ids.insert(id);
        } else {
            // A refusal is right only when the tile already holds 15 zones, which 24 possible ids
            // can bring about.
            ASSERT_EQ(ids.size(), 15U);
        }
    }

    ZoneMap loaded;
    ASSERT_TRUE(SaveZoneMap(map, "map.z"));
    ASSERT_TRUE(LoadZoneMap(loaded, "map.z"));
    for (const auto& [tile, ids] : model) {
        EXPECT_THAT(GetZonesAtTile(map, tile.first, tile.second), UnorderedElementsAreArray(ids));
        EXPECT_THAT(GetZonesAtTile(loaded, tile.first, tile.second), UnorderedElementsAreArray(ids));
    }
    for (const ZoneInfo& zone : map.zones)
        EXPECT_EQ(GetZoneInfo(loaded, zone.id).numtiles, zone.numtiles);
}

TEST(Zones, DoNotExistOutsideTheMap) {
    for (ZoneMap map : {empty_map(5, 5), ZoneMap()}) {
        // Valid coordinates of the 5*5 map are 0 to 4. Multiplying 1 << 30 by a width of 5
        // overflows a 32-bit int, so the range check must come before any such index.
        for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 5}, {1 << 30, 1 << 30}}) {
            SetZoneTile(map, 1, x, y);
            EXPECT_FALSE(CheckZoneAtTile(map, 1, x, y));
            EXPECT_THAT(GetZonesAtTile(map, x, y), IsEmpty());
            UnsetZoneTile(map, 1, x, y);
        }
        EXPECT_THAT(map.zones, IsEmpty());
    }
}

TEST(ZoneFiles, SplitRunsAt255AndKeepOnlyZonesWithTilesOrNames) {
    ZoneMap map = empty_map(300, 2);
    for (int x = 44; x < 300; ++x)
        SetZoneTile(map, 5, x, 0);
    SetZoneTile(map, 6, 0, 1);
    GetZoneInfo(map, 7).name = "Moor";
    GetZoneInfo(map, 8);
    ASSERT_TRUE(SaveZoneMap(map, "map.z"));
    // Spans alternate gap and run, one byte each. Tiles 44 to 299 make a run of 256, written as
    // gap 44, run 255, gap 0, run 1. In the next row the gap of 299 after zone 6 becomes 255, an
    // empty run, then 44.
    EXPECT_EQ(stored("/rows/y[0]/zone[5]/spans"), bytes({44, 255, 0, 1}));
    EXPECT_EQ(stored("/rows/y[1]/zone[6]/spans"), bytes({0, 1, 255, 0, 44}));

    ZoneMap loaded;
    ASSERT_TRUE(LoadZoneMap(loaded, "map.z"));
    EXPECT_EQ(loaded.zones.size(), 3U);
    EXPECT_EQ(GetZoneInfo(loaded, 5).numtiles, 256);
    EXPECT_EQ(GetZoneInfo(loaded, 6).numtiles, 1);
    EXPECT_EQ(GetZoneInfo(loaded, 7).name, "Moor");

    // The area starts two columns left of the map, so zone 6 at x 0 lands in column 2: gap 2, run
    // 1, gap 3 fill the width of 6.
    ASSERT_TRUE(SaveZoneMap(map, "map.z", ZoneArea{.x = -2, .y = 1, .w = 6, .h = 9}));
    EXPECT_EQ(stored("/w"), "6");
    EXPECT_EQ(stored("/rows/y[0]/zone[6]/spans"), bytes({2, 1, 3}));
}

TEST(ZoneFiles, ThatAreNoZoneMapsChangeNothing) {
    const std::pair<void (*)(Node*), const char*> cases[] = {
        {[](Node* root) { RenameNode(root, "x"); }, "map.z does not appear to be a zonemap: root is named x"},
        {[](Node* root) { SetChildNodeInt(root, "w", 0); }, "LoadZoneMap: map.z - bad size 0*9"},
        {[](Node* root) { SetChildNodeInt(root, "h", 32679); }, "bad size 9*32679"},
        {[](Node* root) { FreeNode(GetChildByName(root, "zones")); }, "LoadZoneMap: 'zones' missing"},
    };
    ZoneMap map = empty_map(2, 2);
    SetZoneTile(map, 1, 1, 1);
    for (const auto& [damage, message] : cases) {
        // Damage stays on disk, so each case needs a newly saved file.
        SaveZoneMap(empty_map(9, 9), "map.z");
        edit_file(damage);
        EXPECT_FALSE(LoadZoneMap(map, "map.z"));
        EXPECT_THAT(take_log(), HasSubstr(message));
        EXPECT_TRUE(CheckZoneAtTile(map, 1, 1, 1));
    }
}

TEST(ZoneFiles, CannotReachOutsideTheMapOrPastTheLastId) {
    SaveZoneMap(empty_map(4, 4), "map.z");
    edit_file([](Node* root) {
        for (const auto& [y, id] : {std::pair{-1, 1}, {4, 1}, {3, 1}, {0, 65537}}) {
            Node* row = AppendChildNodeInt(GetChildByName(root, "rows"), "y", y);
            // On a width of 4, gap 2 and run 255 cover just columns 2 and 3, and of the rows for
            // zone 1 only row 3 is on the map, hence two tiles. Cut to 16 bits, 65537 would become
            // 1 and add two more.
            AppendChildNodeStr(AppendChildNodeInt(row, "zone", id), "spans", bytes({2, 255, 255, 255}));
        }
    });
    ZoneMap map;
    LoadZoneMap(map, "map.z");
    EXPECT_EQ(GetZoneInfo(map, 1).numtiles, 2);
    EXPECT_THAT(take_log(), HasSubstr("DeserializeZoneTiles: bad zone id 65537"));

    edit_file([](Node* root) { AppendChildNodeInt(GetChildByName(root, "zones"), "zone", 65536); });
    EXPECT_FALSE(LoadZoneMap(map, "map.z"));
    EXPECT_THAT(logged(), HasSubstr("LoadZoneMap: map.z - bad zone id"));
}

} // namespace
