/*
 * Runs the registered benchmarks while one scratch folder exists for them.
 */
#include "support/scratch.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const ScratchFolder scratch;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
