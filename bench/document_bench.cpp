// Writing or loading 100,000 nodes should take at most 20 ms, and the time should grow linearly.
#include "foundation/reload/document_file.h"

#include <benchmark/benchmark.h>

using namespace Reload;

namespace {

// Shaped like a saved game: many small records with a few shared names.
DocumentPtr document_of(std::int64_t nodes) {
    // A slot node, its name and the eight stats numbered 2 to 9 make ten nodes, so 100,000 nodes
    // are 10,000 slots. The root is not counted.
    constexpr int nodes_per_slot = 10;
    DocumentPtr document = CreateDocumentWithRoot("rsav");
    for (int i = 0; i < nodes / nodes_per_slot; ++i) {
        Node* slot = AppendChildNodeInt(DocumentRoot(document.get()), "slot", i);
        AppendChildNodeStr(slot, "name", "Wanderer");
        for (int stat = 2; stat < nodes_per_slot; ++stat)
            AppendChildNodeInt(slot, "stat", i * stat);
    }
    return document;
}

void write_document(benchmark::State& state) {
    const DocumentPtr document = document_of(state.range(0));
    for (auto _ : state) {
        if (!SerializeBin("bench.reld", document.get()))
            state.SkipWithError("not written");
    }
}

// The file is written once, before the timed loop, so the figure covers only loading and one
// search.
void load_document(benchmark::State& state, Loading loading) {
    if (!SerializeBin("bench.reld", document_of(state.range(0)).get()))
        state.SkipWithError("not written");
    for (auto _ : state) {
        const DocumentPtr document = LoadDocument("bench.reld", loading);
        // No node bears this name, so no match can end the search early in either loading mode.
        benchmark::DoNotOptimize(FindDescendantByName(DocumentRoot(document.get()), "absent"));
    }
}

void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}

// The sizes rise tenfold from 10,000 to 1,000,000 nodes, so linear growth shows as times that rise
// tenfold too.
BENCHMARK(write_document)->Apply(sizes);
BENCHMARK_CAPTURE(load_document, immediate, Loading::immediate)->Apply(sizes);
BENCHMARK_CAPTURE(load_document, delayed, Loading::delayed)->Apply(sizes);

} // namespace
