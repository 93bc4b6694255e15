#include "gamedata/upgrade/lump_changes.h"

#include "foundation/bsave.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/program_end.h"
#include "gamedata/general_data.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

std::string backup_of(const std::string& lump) {
    return lump + ".upgrade.tmp";
}

// A lump that does not exist yet has no backup.
bool back_up(const std::string& lump) {
    return delete_file_checked(backup_of(lump)) &&
           (!file_exists(lump) || copy_file_writable(lump, backup_of(lump)));
}

// Renaming needs no free space, so this works on the full disk that made the change fail.
void restore(const std::string& lump) {
    if (file_exists(backup_of(lump)))
        rename_file(backup_of(lump), lump);
    else if (file_exists(lump))
        delete_file_checked(lump);
}

} // namespace

LumpList map_lumps(MapLump lump) {
    LumpList lumps;
    for (int map = 0; map <= gen[gen_word::last_map]; ++map)
        lumps.push_back(map_lump_path(map, lump));
    return lumps;
}

void change_lumps(const LumpList& lumps, const std::function<bool()>& change) {
    const bool backed_up = std::ranges::all_of(lumps, back_up);
    const bool changed = backed_up && change();
    for (const std::string& lump : lumps) {
        if (backed_up && !changed)
            restore(lump);
        else
            delete_file_checked(backup_of(lump));
    }
    require_written(changed, lumps.empty() ? working_folder : lumps.front());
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
    save_general_data();
    fatal_error(fmt::format("Impossible to upgrade game: {}", reason));
}

bool save_general_data() {
    constexpr int stored_bytes = 1000;
    return bsave_format_save(game_lump(".gen"), gen, stored_bytes);
}
