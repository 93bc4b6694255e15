// A zone map as a RELOAD document:
//
//   zonemap
//     w, h           in tiles
//     zones
//       zone = id
//         name       only when it has one
//     rows
//       y = row
//         zone = id
//           spans    one byte for each run of tiles along the row: absent, present, absent, ...
#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "foundation/reload/document_file.h"
#include "gamedata/tile_map_file.h"
#include "gamedata/zone_map.h"

#include <algorithm>

using namespace Reload;

namespace {

// The largest run that fits into one byte of a span string.
constexpr int max_run = 255;

// The part of start..start + length - 1 that lies in 0..size - 1.
struct Stretch {
    int begin = 0;
    int end = 0;
};

// The sum is made in 64 bits, so a huge start and length cannot overflow. Start -2 and length 5 in
// a size of 10 give 0 to 3, with the end excluded. A start beyond the size gives a begin past the
// end, and loops over it do nothing.
Stretch stretch_within(int start, int length, int size) {
    return {max_int(start, 0), static_cast<int>(clamp_int64(std::int64_t{start} + length, 0, size))};
}

// A run too long for a byte is broken by empty runs of the other kind.
void append_run(std::string& spans, std::int64_t run) {
    // A run of 600 becomes 255, 0, 255, 0, 90. The zeros keep absent and present runs alternating.
    // A run of exactly 255 stays a single byte.
    for (; run > max_run; run -= max_run)
        spans += {static_cast<char>(max_run), 0};
    spans += static_cast<char>(run);
}

// The runs count from the column `left`, which may lie outside the map.
std::string encode_spans(const ZoneMap& map, int id, int y, Stretch columns, int left) {
    std::string spans;
    // The first run is an absent one, so a zone that starts in the first column yields a leading
    // 0.
    bool present = false;
    // When `left` is negative, the columns before the map join the first absent run. With `left`
    // at -3 and the zone starting in column 0, that run is 3.
    std::int64_t run_start = left;
    for (int x = columns.begin; x < columns.end; ++x) {
        if (CheckZoneAtTile(map, id, x, y) != present) {
            append_run(spans, x - run_start);
            present = !present;
            run_start = x;
        }
    }
    // A zone on columns 2 to 4 of a map 7 wide ends up as 2, 3, 2. The columns are not empty here,
    // because the id was found in them.
    append_run(spans, columns.end - run_start);
    return spans;
}

void decode_spans(ZoneMap& map, int id, int y, std::string_view spans) {
    // Works on pairs of absent and present runs. A single byte left at the end is an absent run
    // and sets nothing, so 2, 3, 2 covers columns 2 to 4 and stops.
    for (int x = 0; spans.size() >= 2 && x < map.wide; spans.remove_prefix(2)) {
        x += spans[0];
        // A run may go past the map's edge, since SetZoneTile() ignores tiles outside and returns
        // true for them. A false result therefore means a full tile, which is logged while the
        // rest of the run goes on.
        for (const int end = x + spans[1]; x < end; ++x) {
            if (!SetZoneTile(map, id, x, y))
                debug("DeserializeZoneTiles: Too much overlapping at {} {}", x, y);
        }
    }
}

// In the order in which they are met from the left.
std::vector<int> zones_in_row(const ZoneMap& map, int y, Stretch columns) {
    std::vector<int> ids;
    for (int x = columns.begin; x < columns.end; ++x) {
        for (const int id : GetZonesAtTile(map, x, y)) {
            // A zone usually covers many tiles of a row, but it must get one node there, as
            // encode_spans() describes the whole row at once.
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
    }
    return ids;
}

void write_zone_list(const ZoneMap& map, Node* list) {
    for (const ZoneInfo& zone : map.zones) {
        // A record with neither tiles nor a name holds nothing worth keeping. A named zone is
        // written even when it covers no tile.
        if (zone.numtiles <= 0 && zone.name.empty())
            continue;
        Node* node = AppendChildNodeInt(list, "zone", zone.id);
        if (!zone.name.empty())
            AppendChildNodeStr(node, "name", zone.name);
    }
}

bool read_zone_list(ZoneMap& map, Node* list) {
    for (Node* node : Children(list, "zone")) {
        const std::int64_t id = GetInteger(node);
        if (!valid_zone_id(id))
            return false;
        // The tile count is left at 0, because SetZoneTile() counts the tiles again as the rows
        // are read.
        NewZoneInfo(map) = {.id = static_cast<int>(id), .name = GetChildNodeStr(node, "name")};
    }
    return true;
}

// Stricter than CleanZoneMap(), which accepts a side of 0 and clamps one that is too large.
bool valid_side(std::int64_t tiles) {
    return tiles >= 1 && tiles <= max_map_side;
}

} // namespace

void SerializeZoneTiles(const ZoneMap& map, Node* root, ZoneArea area) {
    const Stretch columns = stretch_within(area.x, area.w, map.wide);
    const Stretch rows = stretch_within(area.y, area.h, map.high);
    Node* rows_node = AppendChildNode(root, "rows");
    for (int y = rows.begin; y < rows.end; ++y) {
        // Rows are numbered from the top of the area, as runs are counted from its left edge, so a
        // saved part loads with its corner at 0, 0. A row without zones still gets its node.
        Node* row = AppendChildNodeInt(rows_node, "y", y - area.y);
        for (const int id : zones_in_row(map, y, columns)) {
            Node* zone = AppendChildNodeInt(row, "zone", id);
            AppendChildNodeStr(zone, "spans", encode_spans(map, id, y, columns, area.x));
        }
    }
}

void DeserializeZoneTiles(ZoneMap& map, Node* root) {
    Node* rows = GetChildByName(root, "rows");
    if (!rows)
        debug("DeserializeZoneTiles: No 'rows' node!");
    for (Node* row : Children(rows, "y")) {
        // Saturating keeps a huge number from wrapping round to a valid row. The row then lies
        // outside the map and its tiles are ignored.
        const int y = saturate_to_int32(GetInteger(row));
        for (Node* zone : Children(row, "zone")) {
            const std::int64_t id = GetInteger(zone);
            // A bad id costs just its own spans here, while in the zone list it makes the whole
            // load fail.
            if (valid_zone_id(id))
                decode_spans(map, static_cast<int>(id), y, GetChildNodeStr(zone, "spans"));
            else
                debug("DeserializeZoneTiles: bad zone id {}", id);
        }
    }
}

bool SaveZoneMap(const ZoneMap& map, std::string_view path, std::optional<ZoneArea> area) {
    // The size written is that of the area asked for, even where the area reaches past the map.
    const ZoneArea saved = area.value_or(ZoneArea{.w = map.wide, .h = map.high});
    const DocumentPtr document = CreateDocumentWithRoot("zonemap");
    Node* root = DocumentRoot(document.get());
    AppendChildNodeInt(root, "w", saved.w);
    AppendChildNodeInt(root, "h", saved.h);
    write_zone_list(map, AppendChildNode(root, "zones"));
    SerializeZoneTiles(map, root, saved);
    return SerializeBin(path, document.get());
}

bool LoadZoneMap(ZoneMap& map, std::string_view path) {
    const DocumentPtr document = LoadDocument(path);
    if (!document)
        return false;
    Node* root = DocumentRoot(document.get());
    if (NodeName(root) != "zonemap") {
        debug("{} does not appear to be a zonemap: root is named {}", path, NodeName(root));
        return false;
    }
    // Read as 64-bit values and checked before they are narrowed to int, so an oversized number is
    // refused instead of being cut down to a plausible one.
    const std::int64_t wide = GetChildNodeInt(root, "w");
    const std::int64_t high = GetChildNodeInt(root, "h");
    if (!valid_side(wide) || !valid_side(high)) {
        debug("LoadZoneMap: {} - bad size {}*{}", path, wide, high);
        return false;
    }
    Node* zones = GetChildByName(root, "zones");
    if (!zones) {
        debug("LoadZoneMap: 'zones' missing");
        return false;
    }

    // The old map is given up at this point, after the root name, the size and the zones node have
    // passed.
    CleanZoneMap(map, static_cast<int>(wide), static_cast<int>(high));
    // The list goes before the tiles, so that the records keep their saved order and names. Tiles
    // of an unlisted zone add a record through GetZoneInfo().
    if (!read_zone_list(map, zones)) {
        debug("LoadZoneMap: {} - bad zone id", path);
        return false;
    }
    DeserializeZoneTiles(map, root);
    return true;
}
