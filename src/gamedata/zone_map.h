// Zones: numbered sets of a map's tiles, which may overlap. Outside the map there are no zones, and
// changes to tiles there are ignored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct TileMap;

namespace Reload {
struct Node;
}

constexpr int max_zones_per_tile = 15;
constexpr int max_zone_id = 65535;

struct ZoneInfo {
    int id = 0;
    std::string name;
    int numtiles = 0;
};

// Zone ids by slot; 0 marks a free slot.
using ZoneIDList = std::array<std::uint16_t, max_zones_per_tile>;

// A square of tiles that share one id list. Bit i of a tile's word says that the zone in slot i covers
// it. A tile that found the list full is "crowded": its top bit is set and it has a list of its own.
struct ZoneBlock {
    static constexpr int side = 4;

    std::array<std::array<std::uint16_t, side>, side> tiles{}; // by row, then column
    ZoneIDList ids{};
};

struct ZoneMap {
    int wide = 0;
    int high = 0;
    std::vector<ZoneInfo> zones;                    // in the order of their creation
    std::vector<std::vector<ZoneBlock>> block_rows; // a row is empty until a zone first touches it
    std::unordered_map<int, ZoneIDList> crowded_tiles;
};

constexpr bool valid_zone_id(std::int64_t id) {
    return id >= 1 && id <= max_zone_id;
}

void CleanZoneMap(ZoneMap& map, int wide, int high);
void DeleteZoneMap(ZoneMap& map);

// In slot order, which scripts can see.
std::vector<int> GetZonesAtTile(const ZoneMap& map, int x, int y);
bool CheckZoneAtTile(const ZoneMap& map, int id, int x, int y);

// False only when the tile is full.
bool SetZoneTile(ZoneMap& map, int id, int x, int y);
void UnsetZoneTile(ZoneMap& map, int id, int x, int y);

// GetZoneInfo() adds a record for an unknown zone. A reference lasts until the next record is added.
ZoneInfo& GetZoneInfo(ZoneMap& map, int id);
ZoneInfo& NewZoneInfo(ZoneMap& map);

// Makes one bit of each of the layer's tiles say whether the zone covers it.
void ZoneToTileMap(const ZoneMap& map, TileMap& layer, int id, int bit);

// Logs the map's size and, given a position, that tile's slots.
void DebugZoneMap(const ZoneMap& map, int x = -1, int y = -1);

// In tiles.
struct ZoneArea {
    int x = 0, y = 0, w = 0, h = 0;
};

// Failures are logged. A file that is no zone map leaves the map as it was.
bool SaveZoneMap(const ZoneMap& map, std::string_view path, std::optional<ZoneArea> area = {});
bool LoadZoneMap(ZoneMap& map, std::string_view path);

void SerializeZoneTiles(const ZoneMap& map, Reload::Node* root, ZoneArea area);
void DeserializeZoneTiles(ZoneMap& map, Reload::Node* root);
