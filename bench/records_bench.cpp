/*
 * Times loading an attack and an item by number from a game whose last record is 30,000. Each run
 * first sets up that game in the scratch folder, then loads the same record over and over.
 */
#include "foundation/game_paths.h"
#include "gamedata/attacks.h"
#include "gamedata/items.h"
#include "gamedata/record_sizes.h"
#include "support/scratch.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int last_record = 30'000;

// The paths come first, as the lump's path is asked for right after them, and the record sizes are
// set before the saves.
void open_large_game() {
    working_folder = scratch_path("records");
    game_base = working_folder + "/large";
    put_file(working_lump("archinym.lmp"), "large\n");
    note_game_opened();
    for (const RecordKind kind : {RecordKind::attack, RecordKind::item})
        setbinsize(kind, curbinsize(kind));
    gen[gen_word::element_count] = max_elements;
    gen[gen_word::last_item] = last_record;
    // One save at the highest number stands in for a full set, as the records below it are not
    // written one by one.
    save_attack({}, last_record);
    save_item({}, last_record);
}

// The argument is the record's number, which should make no difference.
void record_load(benchmark::State& state, auto load) {
    open_large_game();
    for (auto _ : state)
        benchmark::DoNotOptimize(load(static_cast<int>(state.range(0))));
}
BENCHMARK_CAPTURE(record_load, attack, loadattackdata)
    ->Arg(0)
    ->Arg(last_record)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(record_load, item, load_item)->Arg(0)->Arg(last_record)->Unit(benchmark::kMicrosecond);

} // namespace
