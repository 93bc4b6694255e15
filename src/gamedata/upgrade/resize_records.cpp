#include "gamedata/upgrade/resize_records.h"

#include "foundation/binary_file.h"
#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "gamedata/upgrade/progress_screen.h"

#include <fmt/core.h>

namespace {

std::string original_of(const std::string& lump) {
    return lump + ".resize.tmp";
}

// A run of an older player that was killed while resizing may have left the original behind. It may be the
// only good copy of the lump, so it is neither used nor deleted, but moved out of the way.
bool move_leftover_aside(const std::string& lump) {
    const std::string leftover = original_of(lump);
    if (!name_is_taken(leftover))
        return true;
    const std::string aside = free_name_beside(leftover, ".kept");
    if (!rename_file(leftover, aside))
        return false;
    debug("{} was left by an upgrade that did not finish, and has been kept as {}", leftover, aside);
    return true;
}

// The reason for a failure, or "".
std::string set_aside(const std::string& lump) {
    if (move_leftover_aside(lump) && rename_file(lump, original_of(lump)))
        return "";
    const std::string reason = errno_text();
    return fmt::format("Could not rename {} to {} (exists={}) Reason: {}", lump, original_of(lump),
                       name_is_taken(original_of(lump)) ? -1 : 0, reason);
}

bool write_resized(const std::string& lump, RecordKind kind, int header_bytes) {
    const int old_size = getbinsize(kind);
    File original(original_of(lump), FileMode::read);
    File resized(lump, FileMode::create);
    resized.write(original.read_bytes(header_bytes));
    for (std::int64_t left = (original.size() - header_bytes) / old_size; left > 0; --left) {
        std::string record = original.read_bytes(old_size - old_size % 2);
        record.resize(curbinsize(kind));
        resized.write(record);
    }
    return resized.close() && original;
}

// The reason for a failure, or "". Every lump that has been set aside is added to the list.
std::string resize_all(const LumpList& lumps, RecordKind kind, int header_bytes, LumpList& touched) {
    for (const std::string& lump : lumps) {
        rpgfix(fmt::format("{} record size = {}", path_filename(lump), curbinsize(kind)));
        if (getbinsize(kind) == 0)
            continue;
        if (std::string failure = set_aside(lump); !failure.empty())
            return failure;
        touched.push_back(lump);
        if (!write_resized(lump, kind, header_bytes))
            return "Could not write " + lump;
    }
    return setbinsize(kind, curbinsize(kind)) ? "" : "Could not write " + working_lump("binsize.bin");
}

} // namespace

void resize_records(const LumpList& lumps, RecordKind kind, int header_bytes) {
    if (getbinsize(kind) >= curbinsize(kind))
        return;

    // A lump keeps the spelling of its name although it is absent for a moment.
    LumpList spelled;
    for (const std::string& lump : lumps)
        spelled.push_back(resolve_path(lump));

    LumpList touched;
    const std::string failure = resize_all(spelled, kind, header_bytes, touched);
    for (const std::string& lump : touched) {
        if (failure.empty())
            delete_file_checked(original_of(lump));
        else
            rename_file(original_of(lump), lump);
    }
    if (!failure.empty())
        abandon_upgrade(failure);
}
