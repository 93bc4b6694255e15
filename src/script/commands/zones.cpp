// Commands for the zones of the map.

#include "foundation/numbers.h"
#include "script/argument_checks.h"
#include "script/commands/families.h"
#include "script/errors.h"
#include "world/current_map.h"

#include <fmt/format.h>

namespace {

// The order counts: && stops at the first failed check, so the zone map is never asked about a
// zone or a position that was refused. A script gets false in that case too.
bool readzone(int zone, int x, int y) {
    return check_zone_arg(zone) && check_map_position_arg(x, y) && CheckZoneAtTile(zone_map, zone, x, y);
}

// True means that the tile had no room for the zone.
bool writezone(int zone, int x, int y, bool covered) {
    // Bad arguments also give false, so false alone does not prove that the zone was written.
    if (!check_zone_arg(zone) || !check_map_position_arg(x, y))
        return false;
    if (!covered) {
        UnsetZoneTile(zone_map, zone, x, y);
        return false;
    }
    // Only a refused addition gets past this line; it is reported as a warning and answered with
    // true, so that the script can react.
    if (SetZoneTile(zone_map, zone, x, y))
        return false;
    Scripterr(fmt::format("writezone: the maximum number of zones, {}, already overlap at {},{}; "
                          "attempt to add another failed",
                          max_zones_per_tile, x, y),
              error_level::warning);
    return true;
}

int zoneatspot(int x, int y, int index) {
    // Unlike the other commands that take -1, this one answers with one less than the count.
    constexpr int ask_for_last_index = -1;
    if (!check_map_position_arg(x, y))
        return 0;
    const std::vector<int> zones = GetZonesAtTile(zone_map, x, y);
    // With three zones on the tile this gives 2, the last valid index; with none it gives -1.
    if (index == ask_for_last_index)
        return size_of(zones) - 1;
    // Reporting does not end the call: an index of -5 goes on to the range check below and is
    // answered with 0. An index past the end gets 0 without a report.
    if (index < 0)
        Scripterr(fmt::format("zone at spot: bad 'count' argument {}", index), error_level::bad_operation);
    return valid_index(zones, index) ? zones[index] : 0;
}

// A refused zone gives 0, the same as a zone that covers no tiles.
int zonetilecount(int zone) {
    return check_zone_arg(zone) ? GetZoneInfo(zone_map, zone).numtiles : 0;
}

constexpr Command commands[] = {
    command<readzone>("readzone"),
    command<writezone>("writezone"),
    command<zoneatspot>("zoneatspot"),
    command<zonetilecount>("zonetilecount"),
};

} // namespace

CommandFamily zone_commands() {
    return commands;
}
