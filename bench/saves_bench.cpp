#include "foundation/files.h"
#include "menus/saves/save_files.h"
#include "menus/saves/save_slots.h"
#include "menus/saves/slot_picker.h"
#include "support/full_save.h"
#include "support/play.h"

#include <benchmark/benchmark.h>

namespace {

void save_full_games(int slots) {
    fill_game_state();
    for (int slot = 0; slot < slots; ++slot)
        savegame(slot);
}

// Over an earlier save. The CPU figure leaves out the wait for the disk.
void saving_a_full_game(benchmark::State& state) {
    const Play game(game_for_saving());
    save_full_games(1);
    for (auto _ : state)
        savegame(0);
    state.counters["bytes"] = static_cast<double>(file_size(save_slot_file(0)));
}
BENCHMARK(saving_a_full_game)->Unit(benchmark::kMillisecond);

void loading_a_full_game(benchmark::State& state) {
    const Play game(game_for_saving());
    save_full_games(1);
    for (auto _ : state)
        loadgame(read_saved_game(0).value());
}
BENCHMARK(loading_a_full_game)->Unit(benchmark::kMillisecond);

// Its first frame and the way out again are part of the figure.
void opening_the_slot_picker(benchmark::State& state) {
    Play game(game_for_saving());
    save_full_games(4);
    for (auto _ : state) {
        game.start([] { pick_save_slot(PickerMode::load); });
        game.press(Key::escape);
    }
}
BENCHMARK(opening_the_slot_picker)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace
