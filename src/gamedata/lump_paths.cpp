#include "gamedata/lump_paths.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/paths.h"
#include "foundation/strings.h"

std::string map_lump_path(int map, MapLump lump) {
    // Extensions once had three characters at most, which left room for two digits.
    constexpr int first_long_number = 100;
    const char letter = static_cast<char>(lump);
    if (map >= first_long_number)
        return working_lump(fmt::format("{}.{}", map, letter));
    const std::string digits = fmt::format("0{}", map);
    return fmt::format("{}.{}{}", game_base, letter, digits.substr(digits.size() - 2));
}

std::string read_archinym(std::string_view folder, std::string_view game) {
    const std::string path = path_join(folder, "archinym.lmp");
    if (const auto text = read_whole_file(path)) {
        const std::string name = text->substr(0, text->find_first_of("\r\n"));
        // The name becomes part of paths that are written, so it must not lead out of the folder.
        if (is_plain_file_name(name))
            return to_lower(name);
    }
    debug_note("{} unreadable", path);
    return to_lower(path_without_extension(path_filename(game)));
}
