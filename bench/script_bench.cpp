// The loop should take at most 4 times as long as script_loop.lua, and calls should allocate nothing.
#include "allocations.h"
#include "foundation/game_paths.h"
#include "graphics/slices/slice.h"
#include "script/instances.h"
#include "script/interpreter.h"
#include "script/slice_handles.h"
#include "support/scratch.h"
#include "support/scripts.h"
#include "world/hooks.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

constexpr int rounds = 10'000;
constexpr Variable i = local(0), sum = local(1);

// The time of an iteration is that of one round, and so is the count of allocations.
void run_rounds(benchmark::State& state, Block (*make_round)()) {
    const ScratchFolder scratch;
    temp_folder = scratch_path("temp/");
    const int script = install_script({.body = {for_(i, 1, rounds, make_round())}});
    const auto run = [script] {
        start_trigger(script, "benchmark");
        stnext();
    };
    run(); // It loads the scripts, and the value stack grows to its size.
    // The benchmark may allocate as its first batch begins.
    std::optional<std::int64_t> allocations_before;
    while (state.KeepRunningBatch(rounds)) {
        allocations_before = allocations_before.value_or(allocations_so_far());
        run();
    }
    const std::int64_t allocations = allocations_so_far() - allocations_before.value_or(0);
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    temp_folder.clear();
}

Block arithmetic() {
    return {if_(i % 3 == 0, {set(sum, (sum + i * 2) & 0x7fffffff)}, {set(sum, sum - 1)})};
}

Block script_call() {
    return {set(sum, call(install_script({.arguments = 2, .body = {return_(local(0) + local(1))}}), sum, i))};
}

Block simple_command() {
    return {cmd("writeglobal", 5, i)};
}

// Frees and remakes the last of that many handles.
void remake_slice_handle(benchmark::State& state) {
    install_hooks();
    const OwnedSlice root(NewSlice(nullptr));
    int handle = 0;
    for (int count = 0; count < state.range(); ++count)
        handle = create_plotslice_handle(NewSlice(root.get()));
    for ([[maybe_unused]] auto iteration : state) {
        DeleteSlice(slice_of_handle(handle));
        handle = create_plotslice_handle(NewSlice(root.get()));
    }
}

BENCHMARK_CAPTURE(run_rounds, script_loop, arithmetic);
BENCHMARK_CAPTURE(run_rounds, script_call, script_call);
BENCHMARK_CAPTURE(run_rounds, script_command, simple_command);
BENCHMARK(remake_slice_handle)->Arg(10)->Arg(10'000);

} // namespace
