/*
 * Times how long the browser takes to list a folder of a thousand games. The folder is filled only
 * if it doesn't exist yet, so repeated runs share it. Each pass builds a new list from a new
 * browser state, then checks the last caption.
 */
#include "foundation/files.h"
#include "game_builder/game_writer.h"
#include "menus/tools/browser_list.h"
#include "support/scratch.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <filesystem>

namespace {

// A thousand archives of a gigabyte each, nearly all of which is a hole that takes no room on the disk.
void write_library(const std::string& folder) {
    for (int i = 0; i < 1000; ++i) {
        // The 9 in front is the length of a title such as "Game 0999". As 7 and 1000 share no
        // factor, each number comes up once, out of file order: archive 857 gets 5999 % 1000 =
        // 999.
        std::string title = word_bytes({9}) + fmt::format("Game {:04}", i * 7 % 1000);
        title.resize(80);
        const std::string archive = fmt::format("{}{}.rpg", folder, i);
        put_file(archive, packed_lumps({{"archinym.lmp", "game\r\n"}, {"browse.txt", title}}));
        std::filesystem::resize_file(archive, 1 << 30);
    }
}

void browser_list_1000_games(benchmark::State& state) {
    const std::string folder = scratch_path("library/");
    if (!folder_exists(folder))
        write_library(folder);
    for (auto _ : state) {
        browse_state browser{
            .mode = BrowseMode::game, .mask = "*.rpg", .temp_folder = scratch_path("temp"), .folder = folder};
        BrowseList list;
        browse_build_list(list, browser);
        if (list.back().caption != "Game 0999")
            state.SkipWithError("the titles were not read");
    }
}
BENCHMARK(browser_list_1000_games)->Unit(benchmark::kMillisecond);

} // namespace
