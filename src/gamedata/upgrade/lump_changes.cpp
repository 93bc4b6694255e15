#include "gamedata/upgrade/lump_changes.h"

#include "foundation/bsave.h"
#include "foundation/game_paths.h"
#include "foundation/program_end.h"
#include "gamedata/general_data.h"

#include <fmt/core.h>

LumpList map_lumps(MapLump lump) {
    LumpList lumps;
    for (int map = 0; map <= gen[gen_word::last_map]; ++map)
        lumps.push_back(map_lump_path(map, lump));
    return lumps;
}

void change_lumps(const LumpList& lumps, const std::function<bool()>& change) {
    require_written(change(), lumps.empty() ? working_folder : lumps.front());
}

void change_records(const std::string& lump, int last, const std::function<bool(int)>& change) {
    change_lumps({lump}, [&] { return for_each_record(last, change); });
}

bool for_each_record(int last, const std::function<bool(int)>& change) {
    for (int record = 0; record <= last; ++record)
        if (!change(record))
            return false;
    return true;
}

void require_written(bool written, std::string_view lump) {
    if (!written)
        abandon_upgrade(fmt::format("Could not write {}", lump));
}

void abandon_upgrade(std::string_view reason) {
    fatal_error(fmt::format("Impossible to upgrade game: {}", reason));
}

bool save_general_data() {
    constexpr int stored_bytes = 1000;
    return bsave_format_save(game_lump(".gen"), gen, stored_bytes);
}
