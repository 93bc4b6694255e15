// Files of a terabyte that hold almost nothing, as a damaged disk or a stranger's folder can leave them, and
// files that claim more than they could hold. Each reader gives its answer for a damaged file, soon, and
// without taking memory in proportion to the file's size or to its claims.
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/lump_archive.h"
#include "foundation/lump_index.h"
#include "foundation/paths.h"
#include "foundation/reload/file_format.h"
#include "foundation/reload/vli.h"
#include "gamedata/lump_paths.h"
#include "gamedata/npc_records.h"
#include "gamedata/record_sizes.h"
#include "gamedata/script_format.h"
#include "graphics/bmp.h"
#include "menus/saves/save_files.h"
#include "script/trigger_lookup.h"
#include "support/old_game.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::HasSubstr;

namespace {

constexpr std::int64_t terabyte = std::int64_t{1} << 40;

// A file of this size whose only data are the given pieces; the rest reads as zeros and takes no disk.
void put_sparse_file(const std::string& path,
                     std::initializer_list<std::pair<std::int64_t, std::string>> pieces,
                     std::int64_t size = terabyte) {
    put_file(path, "");
    std::filesystem::resize_file(path, size);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    for (const auto& [offset, data] : pieces) {
        file.seekp(offset);
        file.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
}

std::string vli(std::int64_t value) {
    std::string block;
    Reload::append_vli(block, value);
    return block;
}

std::string int32_bytes(std::int64_t value) {
    return word_bytes({static_cast<int>(value & 0xFFFF), static_cast<int>(value >> 16)});
}

// A document whose root, named `root_name`, claims a string value of nearly 2 GiB. The rest of the file,
// where that string would lie, is empty.
void put_document_with_huge_string(const std::string& path, const std::string& root_name) {
    constexpr std::int64_t table_offset = (std::int64_t{1} << 31) - 64;
    constexpr int string_type = 6;
    const std::string header = std::string(Reload::file_magic) + bytes({Reload::file_version}) +
                               int32_bytes(Reload::header_size) + int32_bytes(table_offset);
    const std::string root = int32_bytes(table_offset - Reload::header_size - Reload::size_width) + vli(1) +
                             bytes({string_type}) + vli(table_offset - 1024);
    const std::string table = vli(1) + vli(std::ssize(root_name)) + root_name;
    put_sparse_file(path, {{0, header + root}, {table_offset, table}});
}

// A picture whose header claims side x side pixels of one byte each.
std::string bmp_header(int side) {
    std::string header = "BM" + int32_bytes(0) + int32_bytes(0) + int32_bytes(54 + 1024) + int32_bytes(40) +
                         int32_bytes(side) + int32_bytes(side) + word_bytes({1, 8}) + int32_bytes(0);
    header.resize(54);
    return header;
}

struct HugeFileCase {
    const char* what;
    std::function<void()> make;
    // True when the reader's answer is the one for a damaged file.
    std::function<bool()> read;
    const char* logged;
};

const HugeFileCase cases[] = {
    {"a small lump read whole", [] { put_sparse_file(working_lump("binsize.bin"), {}); },
     [] {
         // Nor is it written over by one made from nothing.
         return getbinsize(RecordKind::hero) == oldbinsize(RecordKind::hero) &&
                !setbinsize(RecordKind::hero, curbinsize(RecordKind::hero)) &&
                file_size(working_lump("binsize.bin")) == terabyte;
     },
     "binsize.bin is damaged"},
    {"a map's NPC definitions", [] { put_sparse_file(map_lump_path(0, MapLump::npc_definitions), {}); },
     [] {
         return std::ssize(LoadNPCDefs(map_lump_path(0, MapLump::npc_definitions))) == most_npc_definitions;
     },
     "NPC definitions; only the first 32768 are read"},
    {"a table of triggers", [] { put_sparse_file(working_lump("lookup1.bin"), {}); },
     [] {
         const int unnamed = first_trigger_id + most_trigger_records;
         return script_id_from_trigger(unnamed) == unnamed;
     },
     "more records than there are trigger numbers"},
    {"a game archive", [] { put_sparse_file(scratch_path("huge.rpg"), {}); },
     [] {
         return lump_extract_to(scratch_path("huge.rpg"), "archinym.lmp", temp_folder) &&
                !file_exists(temp_file("archinym.lmp")) && !indexlumpfile(scratch_path("huge.rpg"), false);
     },
     "unallowable lump name ''"},
    {"a save that claims a string of 2 GiB", [] { put_document_with_huge_string(save_slot_file(0), "rsav"); },
     [] { return save_slot_unreadable(0); }, "impossible length or count"},
    {"a picture that claims 4 billion pixels",
     [] {
         put_sparse_file(scratch_path("huge.bmp"), {{0, bmp_header(65536)}});
     },
     [] { return !bmp_load_indexed(scratch_path("huge.bmp")); }, "cannot hold a picture of 65536x65536"},
};

class HugeFiles : public testing::TestWithParam<HugeFileCase> {};

// The reader runs in a process of its own, whose memory is watched and, where the sanitizers do not need
// terabytes of address space for themselves, also limited.
constexpr int damaged_file_missed = 1;
constexpr int exception_thrown = 2;

struct Reading {
    int exit_code = -1; // or -1 when a signal ended it
    std::int64_t grown_bytes = 0;
    bool in_time = false;
};

constexpr std::int64_t memory_to_spare = std::int64_t{256} << 20;

Reading read_in_child(const std::function<bool()>& read) {
    rusage own{};
    getrusage(RUSAGE_SELF, &own);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        std::ifstream statm("/proc/self/statm");
        std::int64_t pages = 0;
        statm >> pages;
        limit.rlim_cur = pages * sysconf(_SC_PAGESIZE) + memory_to_spare;
        setrlimit(RLIMIT_AS, &limit);
#endif
        try {
            std::_Exit(read() ? 0 : damaged_file_missed);
        } catch (...) {
            std::_Exit(exception_thrown);
        }
    }

    constexpr auto patience = std::chrono::seconds(30);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    Reading reading;
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            return reading;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    constexpr std::int64_t kilobyte = 1024;
    reading.in_time = true;
    reading.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    reading.grown_bytes = (usage.ru_maxrss - own.ru_maxrss) * kilobyte;
    return reading;
}

TEST_P(HugeFiles, AreReadAsDamagedSoonAndWithLittleMemory) {
    const HugeFileCase& damaged = GetParam();
    open_empty_game();
    save_folder = scratch_path("saves");
    makedir(save_folder);
    makedir(temp_folder);
    damaged.make();
    take_log();

    const Reading reading = read_in_child(damaged.read);
    EXPECT_TRUE(reading.in_time) << damaged.what;
    EXPECT_EQ(reading.exit_code, 0) << damaged.what;
    EXPECT_LT(reading.grown_bytes, memory_to_spare) << damaged.what;
    EXPECT_THAT(logged(), HasSubstr(damaged.logged)) << damaged.what;
}

INSTANTIATE_TEST_SUITE_P(Readers, HugeFiles, testing::ValuesIn(cases));

} // namespace
