#include "world/working_files.h"

#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/program_end.h"
#include "foundation/temp_folder.h"
#include "world/game_selection.h"

namespace {

void delete_all_files(std::string_view folder, std::string_view kept = {}) {
    constexpr bool include_hidden = true;
    for (const std::string& name : find_files(folder, "*.*", Listing::files, include_hidden))
        if (name != kept)
            delete_file_checked(path_join(folder, name));
}

} // namespace

std::string playing_folder() {
    return temp_file("playing.tmp");
}

void copy_enemy_formation_temps() {
    copy_file_writable(game_lump(".dt1"), temp_file("dt1.tmp"));
    copy_file_writable(game_lump(".for"), temp_file("for.tmp"));
}

void empty_temp_folders() {
    // Without a temporary folder these paths would name somebody else's files.
    if (temp_folder.empty())
        return;
    // This run makes no working files in a game's own folder: the old content of a lump that an upgrade
    // changes is kept there, and may be the only good copy.
    delete_all_files(playing_folder());
    // Until the folder itself goes, other runs must still see that it is in use.
    delete_all_files(temp_folder, run_sign_file);
}

void remove_temp_folders() {
    if (temp_folder.empty())
        return;
    empty_temp_folders();
    if (folder_exists(playing_folder()))
        kill_folder(playing_folder());
    kill_folder(temp_folder);
    temp_folder.clear();
}

void warn_working_folder_locked() {
    const std::string error = last_win_error_text();
    print_line("Either " + exe_name + " is already running in the background, or it");
    print_line("terminated incorrectly last time it was run, and was unable to clean up");
    print_line("its temporary files. The operating system is denying access to the");
    print_line("files in " + working_folder);
    print_line("");
    print_line("If this problem persists, manually delete playing.tmp");
    print_line("");
    print_line("Error code " + error);
}
