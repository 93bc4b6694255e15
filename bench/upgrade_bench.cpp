/*
 * Times the check and upgrade of a game that is already current, and the loading of one enemy by
 * number. Both start from the same setup, which upgrades a small game and then gives it more maps.
 */
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "gamedata/compatibility_check.h"
#include "gamedata/enemies.h"
#include "gamedata/general_data.h"
#include "gamedata/lump_paths.h"
#include "gamedata/upgrade/upgrade.h"
#include "graphics/pages.h"
#include "support/fake_backend.h"
#include "support/old_game.h"

#include <benchmark/benchmark.h>

namespace {

// An up-to-date game of 100 maps and 501 enemies.
RawFont open_large_game() {
    // The benchmark library may call a benchmark several times while it settles the iteration
    // count, so the graphics are started only if page 0 doesn't exist.
    if (page_frame(0) == nullptr)
        start_fake_graphics();
    open_empty_game();
    kill_folder(working_folder);
    open_old_game(0);
    const RawFont font = reopen_and_upgrade();
    // Maps count from 0, so a last map of 99 makes 100. Maps 2 to 99 get copies of map 0's lumps,
    // while map 1 is left as it is.
    gen[gen_word::last_map] = 99;
    for (const MapLump lump : {MapLump::tiles, MapLump::pass, MapLump::foes, MapLump::npc_instances,
                               MapLump::npc_definitions, MapLump::door_links})
        for (int map = 2; map <= gen[gen_word::last_map]; ++map)
            copy_file_writable(map_lump_path(0, lump), map_lump_path(map, lump));
    return font;
}

// At most 20 ms.
void check_and_upgrade_current_game(benchmark::State& state) {
    RawFont font = open_large_game();
    for ([[maybe_unused]] auto iteration : state) {
        // Noting the game as opened is repeated so that each pass goes through the whole sequence
        // of an opening.
        note_game_opened();
        check_game_compatibility();
        upgrade_game_data(font);
    }
}
BENCHMARK(check_and_upgrade_current_game)->Unit(benchmark::kMillisecond);

// The same for the first record as for the last.
void load_enemy_by_number(benchmark::State& state) {
    open_large_game();
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(loadenemydata(static_cast<int>(state.range()), RecordSource::game));
}
BENCHMARK(load_enemy_by_number)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
