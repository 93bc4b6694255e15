/*
 * Unpacks any bytes as a lump archive, once as a whole and once lump by lump through an index. It
 * aborts if that leaves a file in the game folder outside lumps.
 */
#include "foundation/files.h"
#include "foundation/lump_archive.h"
#include "foundation/lump_index.h"
#include "support/scratch.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch;
    put_file("game/input.rpg", {reinterpret_cast<const char*>(data), size});
    makedir("game/lumps");

    unlumpfile_all("game/input.rpg", "game/lumps");
    lump_find_in_file("game/input.rpg", "*.gen");
    if (const auto index = indexlumpfile("game/input.rpg", true))
        for (const auto& lump : index->lumps)
            lump_writetofile(lump.get(), "game/lumps");

    // The unpacked lumps go first, so that only input.rpg may be left to count.
    kill_folder("game/lumps");
    const bool escaped = find_files("game", "", Listing::files, true).size() != 1;
    if (escaped)
        std::abort();
    take_log();
    return 0;
}
