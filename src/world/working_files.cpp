#include "world/working_files.h"

#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/os_services.h"
#include "foundation/program_end.h"
#include "foundation/temp_folder.h"
#include "world/game_selection.h"

namespace {

constexpr std::string_view playing_folder_name = "playing.tmp";

} // namespace

std::string playing_folder() {
    return temp_file(playing_folder_name);
}

void copy_enemy_formation_temps() {
    copy_file_writable(game_lump(".dt1"), temp_file("dt1.tmp"));
    copy_file_writable(game_lump(".for"), temp_file("for.tmp"));
}

void empty_temp_folders() {
    // This run makes no working files in a game's own folder: the old content of a lump that an upgrade
    // changes is kept there, and may be the only good copy.
    delete_temp_files(playing_folder_name);
    delete_temp_files();
}

void remove_temp_folders() {
    empty_temp_folders();
    remove_temp_folder();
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
