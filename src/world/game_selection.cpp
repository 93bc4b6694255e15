#include "world/game_selection.h"

#include "foundation/command_line.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "menus/tools/file_browser.h"
#include "world/shutdown.h"

std::string exe_name;
std::string settings_folder;

namespace {

bool is_game_folder(std::string_view path) {
    return file_exists(path_join(path, "archinym.lmp"));
}

// The search ends at the first folder, whether or not that is a game.
std::string game_on_command_line() {
    for (const std::string& argument : cmdline_args) {
        if (argument.empty())
            continue;
        std::string path = path_without_separator(absolute_path(argument));
        if (to_lower(path).ends_with(".rpg") && file_exists(path))
            return path;
        if (folder_exists(path))
            return is_game_folder(path) ? path : "";
    }
    return {};
}

// Authors ship a game by naming both it and the program "game".
std::string game_beside_program() {
    if (!equal_ignoring_case(exe_name, "game"))
        return {};
    const std::string stem = path_join(program_folder(), exe_name);
    if (file_exists(stem + ".rpg"))
        return stem + ".rpg";
    return is_game_folder(stem + ".rpgdir") ? stem + ".rpgdir" : "";
}

} // namespace

GameSource choose_game() {
    GameSource source = GameSource::preselected;
    std::string path = game_on_command_line();
    if (path.empty())
        path = game_beside_program();
    if (path.empty()) {
        source = GameSource::browser;
        path = browse_for_game();
    }
    if (path.empty())
        shut_down_program(ExitFade::none, 0);

    // Save folders are named after the game, so its name must not depend on how it was typed.
    game_file = resolve_path(path_without_separator(path));
    const std::string game_name = path_without_extension(path_filename(game_file));
    settings_folder = path_join(path_join(application_data_folder(), "VELDTARN"), game_name);
    return source;
}
