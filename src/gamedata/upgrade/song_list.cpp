/*
 * Turns the old text list of songs into name records of a fixed size. parse_song_list cuts the
 * text into names, and a name's position in the result is its song number. convert_song_list
 * brings that list to a fixed length, looks for the last song that has a name or a file, and
 * writes a record for each song up to it.
 */
#include "gamedata/upgrade/song_list.h"

#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "foundation/records.h"
#include "foundation/strings.h"
#include "gamedata/general_data.h"
#include "gamedata/record_names.h"
#include "gamedata/record_sizes.h"
#include "gamedata/record_strings.h"
#include "gamedata/upgrade/lump_changes.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

constexpr int old_song_count = 100;

// The text before the separator, or all of it; the text moves on past both.
std::string_view take_until(std::string_view& text, char separator) {
    const std::string_view taken = text.substr(0, text.find(separator));
    // One more than the taken text skips the separator, and the minimum covers the case without
    // one. "a,b" gives "a" and leaves "b", which then gives "b" and leaves nothing.
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

std::string take_name(std::string_view& line) {
    line = trim_left(line);
    if (!line.starts_with('"'))
        return std::string(trim_right(take_until(line, ',')));
    line.remove_prefix(1);
    const std::string_view name = take_until(line, '"');
    // Drops whatever stands between the closing quote and the next comma, so that the next name
    // starts behind that comma.
    take_until(line, ',');
    return std::string(name);
}

bool has_song_file(int song) {
    return file_exists(game_lump(fmt::format(".{}", song))) ||
           file_exists(working_lump(fmt::format("song{}.mid", song)));
}

} // namespace

std::vector<std::string> parse_song_list(std::string_view text) {
    std::vector<std::string> names;
    for (const std::string& line : split_lines(text)) {
        std::string_view rest = line;
        names.push_back(take_name(rest));
        while (!rest.empty())
            names.push_back(take_name(rest));
        // After "a," nothing is left for the loop, yet the comma announces one more name, which is
        // blank.
        if (line.ends_with(','))
            names.emplace_back();
    }
    return names;
}

void convert_song_list() {
    std::vector<std::string> names = parse_song_list(read_whole_file(game_lump(".sng")).value_or(""));
    names.resize(old_song_count);
    // Later hits overwrite earlier ones, so the highest song wins. Without a hit the word keeps
    // its old value, which may lie outside the list; hence the index test below.
    for (int song = 1; song < old_song_count; ++song)
        if (!names[song].empty() || has_song_file(song))
            gen[gen_word::last_song] = song;

    constexpr int size = curbinsize(RecordKind::song_name);
    std::string content;
    for (int song = 0; song <= gen[gen_word::last_song]; ++song) {
        std::array<int, size / 2> record{};
        string_to_intbuf_packed(valid_index(names, song) ? names[song] : "", record, 0, song_name_length);
        content += encode_words(record);
    }
    const std::string lump = working_lump("songdata.bin");
    require_written(setbinsize(RecordKind::song_name, size) && write_whole_file(lump, content), lump);
}
