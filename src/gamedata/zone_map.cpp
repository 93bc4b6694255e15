/*
 * Stores the zones of each tile as a 16-bit word whose bits point into a list of ids, which is
 * shared by a block of 4 by 4 tiles or owned by one crowded tile. Queries copy a tile's word and
 * list together and accept any position. Changes edit the stored word and list in place and keep
 * the tile count in the zone's record in step. A bit means nothing without the list it was set
 * against, so the two have to change together.
 */
#include "gamedata/zone_map.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "gamedata/tile_map_file.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int side = ZoneBlock::side;
// With 15 slots this is 1 << 15, the top bit of a tile's 16-bit word, and slot_bits covers bits 0
// to 14 below it.
constexpr unsigned crowded_bit = 1U << max_zones_per_tile;
constexpr unsigned slot_bits = crowded_bit - 1;
constexpr int free_slot = 0;

// Rounds up, so that a partial block at the map's edge gets storage too: 9 tiles need (9 + 3) / 4
// = 3 blocks.
int blocks_for(int tiles) {
    return (tiles + side - 1) / side;
}

bool inside(const ZoneMap& map, int x, int y) {
    return x >= 0 && x < map.wide && y >= 0 && y < map.high;
}

// Column 2, row 3 gives 2 * 65536 + 3 = 131075. Keys stay distinct as long as y is below 65536.
int crowded_key(int x, int y) {
    return y | x << 16;
}

// The next three take a map that may or may not be const, and a tile whose row of blocks exists.
auto& block_at(auto& map, int x, int y) {
    return map.block_rows[y / side][x / side];
}

auto& word_at(auto& map, int x, int y) {
    return block_at(map, x, y).tiles[y % side][x % side];
}

// The crowded bit decides which list the other bits refer to. at() throws if the bit is set and no
// list is stored, so the list must be in place before the bit.
auto& ids_at(auto& map, int x, int y) {
    return word_at(map, x, y) & crowded_bit ? map.crowded_tiles.at(crowded_key(x, y))
                                            : block_at(map, x, y).ids;
}

struct TileZones {
    unsigned word = 0;
    ZoneIDList ids{};
};

// For any position at all.
TileZones tile_zones(const ZoneMap& map, int x, int y) {
    // An untouched row has no blocks to index, so it has to be caught here, before word_at() and
    // ids_at() are used.
    if (!inside(map, x, y) || map.block_rows[y / side].empty())
        return {};
    return {word_at(map, x, y), ids_at(map, x, y)};
}

// The bit of the first slot that holds the id, or 0.
unsigned ZoneIDToBit(const ZoneIDList& ids, int id) {
    // Searching for free_slot works as well and finds the first free one. In a list that starts 7,
    // 0, 9, the id 9 gives 1 << 2 = 4 and free_slot gives 1 << 1 = 2.
    const auto slot = std::find(ids.begin(), ids.end(), id);
    return slot == ids.end() ? 0 : 1U << (slot - ids.begin());
}

// A zone without a record gets one here, which can move the other records in memory.
void AdjustZoneTileCount(ZoneMap& map, int id, int delta) {
    GetZoneInfo(map, id).numtiles += delta;
}

// Gives the tile a list of its own, in which its zones keep their slots.
void NewCrowdedTile(ZoneMap& map, int x, int y) {
    TileZones tile = tile_zones(map, x, y);
    // Ids whose bit is clear came from other tiles of the block. Dropping them is what makes room
    // in the new list.
    for (int slot = 0; slot < max_zones_per_tile; ++slot) {
        if (!(tile.word & 1U << slot))
            tile.ids[slot] = free_slot;
    }
    map.crowded_tiles[crowded_key(x, y)] = tile.ids;
    word_at(map, x, y) |= crowded_bit;
}

// The bit of the slot that now holds the id, or 0 when the list is full of other ids.
unsigned claim_slot(ZoneIDList& ids, int id) {
    // Another tile of the block may have brought the id in already. Sharing its slot keeps an id
    // from taking up two.
    if (const unsigned bit = ZoneIDToBit(ids, id))
        return bit;
    const unsigned bit = ZoneIDToBit(ids, free_slot);
    if (bit)
        ids[std::countr_zero(bit)] = static_cast<std::uint16_t>(id);
    return bit;
}

// Crowded tiles count as well. That holds a slot longer than needed, but scripts see the order of slots.
bool block_uses(const ZoneBlock& block, unsigned bit) {
    unsigned used = 0;
    for (const auto& row : block.tiles) {
        for (const unsigned word : row)
            used |= word;
    }
    return used & bit;
}

// As in the most compact layout, so that dumps compare across platforms.
std::int64_t nominal_bytes(const ZoneMap& map) {
    // A 40 by 30 map with no crowded tiles counts as 2400 + 10 * 8 * 32 + 1024 = 5984 bytes,
    // however many of its rows have blocks.
    constexpr std::int64_t per_tile = 2, per_block = 32, per_crowded_tile = 44, hash_table = 256 * 4;
    return per_tile * map.wide * map.high + per_block * blocks_for(map.wide) * blocks_for(map.high) +
           per_crowded_tile * size_of(map.crowded_tiles) + hash_table;
}

} // namespace

void CleanZoneMap(ZoneMap& map, int wide, int high) {
    map = {.wide = clamp_int(wide, 0, max_map_side), .high = clamp_int(high, 0, max_map_side)};
    // The rows start out empty. SetZoneTile() fills one with blocks when it first needs it.
    map.block_rows.resize(blocks_for(map.high));
}

void DeleteZoneMap(ZoneMap& map) {
    map = {};
}

std::vector<int> GetZonesAtTile(const ZoneMap& map, int x, int y) {
    const TileZones tile = tile_zones(map, x, y);
    std::vector<int> ids;
    for (int slot = 0; slot < max_zones_per_tile; ++slot) {
        if (tile.word & 1U << slot)
            ids.push_back(tile.ids[slot]);
    }
    return ids;
}

bool CheckZoneAtTile(const ZoneMap& map, int id, int x, int y) {
    const TileZones tile = tile_zones(map, x, y);
    // Finding the id in the list is not enough, because a shared list also names zones that cover
    // just other tiles of the block.
    return tile.word & ZoneIDToBit(tile.ids, id);
}

bool SetZoneTile(ZoneMap& map, int id, int x, int y) {
    // Leaving early for a tile that is already covered keeps it from being counted twice.
    if (!valid_zone_id(id) || !inside(map, x, y) || CheckZoneAtTile(map, id, x, y))
        return true;
    // Does nothing when the row has its blocks already, as the width stays the same until the map
    // is replaced.
    map.block_rows[y / side].resize(blocks_for(map.wide));
    // This comes before any change, so a refused tile leaves the count and the lists untouched.
    if ((word_at(map, x, y) & slot_bits) == slot_bits) {
        debug("SetZoneTile: tile too full");
        return false;
    }

    AdjustZoneTileCount(map, id, 1);
    unsigned bit = claim_slot(ids_at(map, x, y), id);
    // A tile that is crowded already cannot get here: its list holds just its own zones, so a
    // clear slot bit means a free slot. For a shared list, the new copy frees at least one slot,
    // and the second claim succeeds.
    if (!bit) {
        NewCrowdedTile(map, x, y);
        bit = claim_slot(ids_at(map, x, y), id);
    }
    word_at(map, x, y) |= bit;
    return true;
}

void UnsetZoneTile(ZoneMap& map, int id, int x, int y) {
    if (!CheckZoneAtTile(map, id, x, y))
        return;
    AdjustZoneTileCount(map, id, -1);
    ZoneIDList& ids = ids_at(map, x, y);
    std::uint16_t& word = word_at(map, x, y);
    // The check at the top guarantees that the id is in the list, so the bit is not 0 and names a
    // real slot.
    const unsigned bit = ZoneIDToBit(ids, id);
    // The bit has to be cleared before block_uses() looks, or this tile itself would keep the slot
    // in use.
    word &= ~bit;
    if ((word & crowded_bit) || !block_uses(block_at(map, x, y), bit))
        ids[std::countr_zero(bit)] = free_slot;
}

ZoneInfo& GetZoneInfo(ZoneMap& map, int id) {
    // With two records for one id, the earlier one is found.
    for (ZoneInfo& zone : map.zones) {
        if (zone.id == id)
            return zone;
    }
    ZoneInfo& zone = NewZoneInfo(map);
    zone.id = id;
    return zone;
}

ZoneInfo& NewZoneInfo(ZoneMap& map) {
    return map.zones.emplace_back();
}

void ZoneToTileMap(const ZoneMap& map, TileMap& layer, int id, int bit) {
    if (layer.data.empty())
        CleanTilemap(layer, map.wide, map.high);
    // Bit 3 gives the mask 8. The other bits of each tile keep their values, so one layer can hold
    // several zones.
    const int mask = 1 << bit;
    // A layer that already has data keeps its own size, and just the part it shares with the map
    // is written.
    for (int y = 0; y < min_int(map.high, layer.high); ++y) {
        for (int x = 0; x < min_int(map.wide, layer.wide); ++x) {
            const int tile = readblock(layer, x, y);
            writeblock(layer, x, y, CheckZoneAtTile(map, id, x, y) ? tile | mask : tile & ~mask);
        }
    }
}

void DebugZoneMap(const ZoneMap& map, int x, int y) {
    debug("ZoneMap dump: {}*{}, {} zones, {} crowded tiles, {}B memory used", map.wide, map.high,
          map.zones.size(), map.crowded_tiles.size(), nominal_bytes(map));
    // The default position of -1, -1 ends here, after the summary line.
    if (!inside(map, x, y))
        return;

    const TileZones tile = tile_zones(map, x, y);
    debug(" tile {},{}: {:b}", x, y, tile.word);
    if (tile.word & crowded_bit)
        debug(" (crowded tile)");
    std::string slots;
    // Slots are listed even if their bit is clear, so ids from the rest of the block show up as
    // well. The word above tells them apart, with slot 0 as its rightmost digit.
    for (int slot = 0; slot < max_zones_per_tile; ++slot)
        slots += fmt::format(" {}:{}", slot, tile.ids[slot]);
    debug(slots);
}
