#include "gamedata/upgrade/resize_records.h"

#include "foundation/binary_file.h"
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

// The reason for a failure, or "". An original that an interrupted run left behind may be the only good
// copy, so it is never overwritten.
std::string set_aside(const std::string& lump) {
    const bool in_the_way = file_exists(original_of(lump));
    if (!in_the_way && rename_file(lump, original_of(lump)))
        return "";
    const std::string reason = in_the_way ? "File exists" : errno_text();
    return fmt::format("Could not rename {} to {} (exists={}) Reason: {}", lump, original_of(lump),
                       in_the_way ? -1 : 0, reason);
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
