/*
 * Searches a few folders in a fixed order for a named file or folder, and clamps integers with a
 * log entry for each correction. Both searches share one loop and differ only in the existence
 * test they pass.
 */
#include "gamedata/upgrade/program_files.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"

std::string extra_data_folder;

namespace {

std::string find_program_data(std::string_view name, bool (*exists)(std::string_view)) {
    // The first hit ends the search, so an earlier folder hides a file of the same name in a later
    // one.
    for (const std::string& folder : {std::string(), extra_data_folder, program_folder()})
        if (std::string path = path_join(folder, name); exists(path))
            return path;
    return "";
}

} // namespace

std::string find_program_file(std::string_view name) {
    return find_program_data(name, file_exists);
}

std::string find_program_folder(std::string_view name) {
    return find_program_data(name, folder_exists);
}

int clamp_with_message(int value, int low, int high, std::string_view what) {
    const int clamped = min_int(max_int(value, low), high);
    if (clamped != value)
        debug("Clamped invalid {} value {} to {}", what, value, clamped);
    return clamped;
}
