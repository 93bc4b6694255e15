#include "script/command_names.h"

#include "foundation/binary_file.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "foundation/text_cache.h"
#include "gamedata/command_ids.h"

#include <algorithm>
#include <optional>

namespace {

// The script compiler has other names for these commands, and for all after the last, than the player has.
constexpr int last_named_command = command_id("lookupslice");
constexpr std::array unnamed_commands = {
    command_id("daysofplay"), command_id("hoursofplay"),     command_id("minutesofplay"),
    command_id("npcisstill"), command_id("pickslotandsave"), command_id("formationsongraw"),
    command_id("remapsound"), command_id("unremapsound"),    command_id("soundslots"),
};

std::string builtin_command_name(int id) {
    const bool named = in_range_int(id, 0, last_named_command) && !command_names[id].empty() &&
                       std::ranges::count(unnamed_commands, id) == 0;
    return named ? std::string(command_names[id]) : "cmd" + std::to_string(id);
}

// The file has a header, an index with the offset of each command's entry, and the entries.
std::optional<std::string> name_from_game(int id) {
    constexpr int longest_name = 50;
    File file(temp_file("commands.bin"), FileMode::read);
    const int index = readshort(file);
    const int version = readshort(file);
    const int entries = readshort(file);
    if (version > 0 || !in_range_int(id, 0, entries - 1))
        return std::nullopt;

    file.seek(index + 2 * id);
    const int entry = readshort(file);
    if (entry <= 0)
        return std::nullopt;
    file.seek(entry + 2);
    return file.read_bytes(clamp_int(readshort(file), 0, longest_name));
}

} // namespace

std::string script_command_name(int id) {
    constexpr int cache_size = 33;
    static TextCache cache(cache_size);
    std::string name = string_cache_lookup(cache, id, opened_game_tag());
    if (name.empty()) {
        name = name_from_game(id).value_or(builtin_command_name(id));
        string_cache_add(cache, id, name);
    }
    return name;
}
