#include "sample_game/sample_game.h"
#include "support/play.h"
#include "support/scratch.h"
#include "world/map_entry.h"
#include "world/text_box.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Eight layers, the upper ones a third full, and 300 NPCs that wander around the leader.
GameDef crowded_game(int side) {
    std::vector<std::string> rows(side, std::string(side, '.'));
    for (int npc = 0; npc < npc_instance_count; ++npc)
        rows[npc / 15][npc % 15 * 2] = 'a';
    rows[11][15] = '@';

    GameDef game = starter_game(rows);
    MapDef& map = game.maps[0];
    map.npc_types[0] = {.movement = NPCMovement::wander, .speed = 4};
    map.header[gmap_word::layer_visibility_bits] = (1 << (max_map_layers - 1)) - 1;
    map.layers.resize(max_map_layers, map.layers[0]);
    for (int layer = 1; layer < max_map_layers; ++layer)
        for (std::size_t tile = layer; tile < map.layers[layer].data.size(); tile += 3)
            map.layers[layer].data[tile] = layer;
    game.text_boxes[0] = text_box_saying("Three hundred of us,\nand none stands still.\nWhat a place!");
    return game;
}

// The harness's switch of threads, and its copy of the page, are part of the figure.
void whole_tick(benchmark::State& state) {
    Play game(crowded_game(static_cast<int>(state.range(0))));
    start_textbox(0);
    for (auto _ : state)
        game.tick();
}
BENCHMARK(whole_tick)->Arg(32)->Arg(1000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void entering_a_map(benchmark::State& state) {
    const Play game(crowded_game(static_cast<int>(state.range(0))));
    for (auto _ : state)
        enter_map();
}
BENCHMARK(entering_a_map)->Arg(32)->Arg(1000)->Unit(benchmark::kMicrosecond);

// From the entry procedure to the first picture of the sample's title screen. The virtual clock leaves the
// waits out, and the harness opens no mixer.
void start_to_title_picture(benchmark::State& state) {
    const std::string path = write_game(sample_game(), scratch_path("sample.rpg"));
    for (auto _ : state) {
        auto game = std::make_unique<Play>(path);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(start_to_title_picture)->Unit(benchmark::kMillisecond);

} // namespace
