/*
 * Builds names from the globals' values at the time of the call, so those must be set first.
 */
#include "foundation/game_paths.h"

#include "foundation/paths.h"

std::string temp_folder;
std::string working_folder;
std::string game_base;
std::string game_file;
bool is_unpacked_game = false;

namespace {

int games_opened = 0;
std::string game_tag = "0";

} // namespace

std::string game_lump(std::string_view extension) {
    return std::string(game_base).append(extension);
}

std::string working_lump(std::string_view name) {
    return path_join(working_folder, name);
}

std::string temp_file(std::string_view name) {
    return path_join(temp_folder, name);
}

void note_game_opened() {
    // The count rises before it is stored, so the first game gets "1", not the initial "0".
    game_tag = std::to_string(++games_opened);
}

const std::string& opened_game_tag() {
    return game_tag;
}
