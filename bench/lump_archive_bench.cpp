/*
 * Times unpacking an archive of a hundred lumps beside a plain copy of the same file, which gives
 * the disk's share of the work. Both run through one helper that hands them an empty folder and
 * empties it again off the clock.
 */
#include "foundation/files.h"
#include "foundation/lump_archive.h"
#include "support/scratch.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <array>
#include <cstdio>

namespace {

// A hundred lumps of a megabyte each.
std::string large_archive() {
    const std::string path = scratch_path("large.rpg");
    // The archive itself marks the setup as done, so later calls reuse it. The loose lumps have to
    // stay until they are packed.
    if (!file_exists(path)) {
        std::vector<std::string> names;
        for (int i = 0; i < 100; ++i) {
            names.push_back(fmt::format("lump{}", i));
            put_file(scratch_path("large/" + names.back()), std::string(1'000'000, 'x'));
        }
        lumpfiles(names, path, scratch_path("large"));
        kill_folder(scratch_path("large"));
    }
    return path;
}

// Making the folder is timed, but removing it is not. It must be gone before the next pass, or
// that pass would write over existing files.
void time_writing_into_empty_folder(benchmark::State& state, auto write) {
    const std::string archive = large_archive(), folder = scratch_path("unpacked");
    for (auto _ : state) {
        makedir(folder);
        write(archive, folder);
        state.PauseTiming();
        kill_folder(folder);
        state.ResumeTiming();
    }
}

void archive_plain_copy(benchmark::State& state) {
    time_writing_into_empty_folder(state, [](const std::string& archive, const std::string& folder) {
        std::FILE* in = std::fopen(archive.c_str(), "rb");
        std::FILE* out = std::fopen((folder + "/copy").c_str(), "wb");
        std::array<char, 64 << 10> chunk;
        // A read of zero bytes ends the loop. The last chunk is usually short, so only the count
        // that was read is written.
        while (const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), in))
            std::fwrite(chunk.data(), 1, count, out);
        std::fclose(in);
        std::fclose(out);
    });
}
BENCHMARK(archive_plain_copy)->Unit(benchmark::kMillisecond);

void archive_unpack(benchmark::State& state) {
    time_writing_into_empty_folder(state, unlumpfile_all);
}
BENCHMARK(archive_unpack)->Unit(benchmark::kMillisecond);

} // namespace
