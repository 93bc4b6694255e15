/*
 * Keeps one lump's bytes in memory and reads the file again when the opened game or the working
 * folder changes. Writes edit a copy, and the held bytes change only once the disk write has
 * succeeded or proved needless because nothing differs.
 */
#include "gamedata/cached_lump.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"

std::string CachedLump::path() const {
    return working_lump(name_);
}

const std::string& CachedLump::content() {
    if (loaded_ && game_tag_ == opened_game_tag() && folder_ == working_folder)
        return content_;
    const auto stored = read_whole_file(path(), cached_lump_limit);
    unreadable_ = !stored && file_exists(path());
    if (unreadable_)
        debug("Could not read {}", path());
    content_ = stored.value_or("");
    loaded_ = true;
    game_tag_ = opened_game_tag();
    folder_ = working_folder;
    return content_;
}

bool CachedLump::write(std::size_t offset, std::string_view data) {
    // Calling content() first also refreshes unreadable_, so the test below must follow it.
    std::string changed = content();
    if (unreadable_)
        return false;
    if (changed.size() < offset + data.size())
        changed.resize(offset + data.size());
    changed.replace(offset, data.size(), data);
    if (changed != content_ && !write_whole_file(path(), changed))
        return false;
    content_ = changed;
    return true;
}
