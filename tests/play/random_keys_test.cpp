// The sample game played by a cat on the keyboard, debug keys and all. What this finds, the sanitizers
// report; the test itself asks only that every frame comes to an end.
//
// VELDTARN_RANDOM_TICKS=1000000 makes it a long run, spread over the seeds of the suite.
#include "foundation/os_services.h"
#include "play/cat.h"
#include "sample_game/sample_game.h"
#include "support/play.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <malloc.h>

namespace {

constexpr int seeds = 16;

int ticks_per_seed() {
    const std::string setting = environment_value("VELDTARN_RANDOM_TICKS");
    return setting.empty() ? 1000 : std::stoi(setting) / seeds;
}

class RandomKeys : public testing::TestWithParam<int> {};

} // namespace

TEST_P(RandomKeys, NeverBreakTheSampleGame) {
    const std::string game_file = write_game(sample_game(), scratch_path("sample.rpg"));
    Cat cat(GetParam());
    const int ticks = ticks_per_seed();
    // The heap in use, at each tenth of the run; flat, when nothing leaks. The sanitizers keep their own
    // heap.
    std::vector<std::size_t> heap_at_tenths;

    // The cat may quit the game, or lose it; then it starts again with the next seed.
    for (int tick = 0, run = 0; tick < ticks; ++run) {
        Play game(game_file, {.seed = GetParam() * 1000 + run});
        do {
            cat.paw();
            game.tick();
            if (tick % (ticks / 10 + 1) == 0)
                heap_at_tenths.push_back(mallinfo2().uordblks);
        } while (++tick < ticks && !game.exit_code());
        cat.let_go();
    }

    if (!environment_value("VELDTARN_RANDOM_TICKS").empty()) {
        std::printf("seed %d, kilobytes of heap at each tenth:", GetParam());
        for (const std::size_t bytes : heap_at_tenths)
            std::printf(" %zu", bytes / 1024);
        std::printf("\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeys, testing::Range(0, seeds));
