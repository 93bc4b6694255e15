// A game folder that this player cannot lock, and so plays from a copy in TEMP: one that holds a file of a
// terabyte which is almost all holes, one that TEMP has no room for, one whose long copy the player gives up,
// and one that another program keeps changing.
#include "foundation/binary_file.h"
#include "foundation/files.h"
#include "foundation/folder_transaction.h"
#include "foundation/game_paths.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "graphics/widgets/fades.h"
#include "support/disk_faults.h"
#include "support/fake_backend.h"
#include "support/play.h"
#include "support/process_io.h"
#include "support/scratch.h"
#include "world/hero_movement.h"
#include "world/working_files.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::HasSubstr;
using testing::IsEmpty;

namespace {

constexpr std::int64_t terabyte = std::int64_t{1} << 40;
constexpr int megabyte = 1 << 20;

using Pieces = std::vector<std::pair<std::int64_t, std::string>>;

// The data lie at the offsets given; the rest reads as zeros and takes no disk.
void put_sparse_file(const std::string& path, std::int64_t size, const Pieces& pieces) {
    put_file(path, "");
    ASSERT_EQ(truncate(path.c_str(), size), 0);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    for (const auto& [offset, data] : pieces)
        file.seekp(offset).write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::string quest() {
    return write_game(starter_game({"@."}), "quest.rpgdir");
}

DiskFaultPlan no_locks_on(const std::string& folder) {
    return {.call = FileCall::flock, .path_part = folder, .error = ENOLCK};
}

// With the size and change time of the huge file, which is too large to be read.
FolderContent game_content(const std::string& folder) {
    FolderContent content;
    for (const std::string& name : find_files(folder, "", Listing::files, true)) {
        const std::string path = path_join(folder, name);
        struct stat status {};
        stat(path.c_str(), &status);
        content[name] = status.st_size > megabyte ? fmt::format("{} bytes, changed at {}.{}", status.st_size,
                                                                status.st_mtim.tv_sec, status.st_mtim.tv_nsec)
                                                  : file_content(path);
    }
    return content;
}

std::vector<std::string> temporary_folders() {
    return find_files(scratch_path("temp"), "", Listing::folders);
}

TEST(GameCopies, KeepTheHolesOfAHugeFile) {
    const std::string folder = quest();
    const Pieces pieces = {{0, "start"}, {terabyte / 2, "middle"}, {terabyte - 3, "end"}};
    put_sparse_file(path_join(folder, "huge.dat"), terabyte, pieces);
    const DiskFault no_locks(no_locks_on(folder));
    Play game(folder);
    ASSERT_EQ(working_folder, playing_folder()) << game.text();
    const std::string copy = path_join(working_folder, "huge.dat");
    struct stat status {};
    ASSERT_EQ(stat(copy.c_str(), &status), 0);
    EXPECT_EQ(status.st_size, terabyte);
    EXPECT_LT(status.st_blocks * 512, megabyte);
    File read_back(copy, FileMode::read);
    for (const auto& [offset, data] : pieces) {
        read_back.seek(offset);
        EXPECT_EQ(read_back.read_bytes(data.size()), data) << offset;
    }
    const MapPoint start = leader_tile();
    game.walk(Key::right);
    EXPECT_NE(leader_tile(), start);
}

// Finding out only once the disk is full would take as long as the copy, and then say less.
TEST(GameCopies, ThatTempHasNoRoomForSaySoBeforeCopying) {
    const std::string folder = quest();
    put_file(path_join(folder, "music.dat"), std::string(4 * megabyte, 'x'));
    const DiskFault no_locks(no_locks_on(folder));
    const DiskFault small_temp(
        {.call = FileCall::statvfs, .path_part = scratch_path("temp"), .free_bytes = megabyte});
    at_file_change = [] {
        if (game_base.empty() && folder_exists(playing_folder()) && !find_files(playing_folder(), "").empty())
            ADD_FAILURE() << "the copy began";
    };
    Play game(folder);
    EXPECT_TRUE(game.answer_error_screen()) << game.text();
    at_file_change = nullptr;
    EXPECT_EQ(game.wait_for_exit(), 1);
    EXPECT_THAT(logged(), HasSubstr(fmt::format("Could not copy {} into ", folder)));
    EXPECT_THAT(logged(), HasSubstr("MB there, and only 1.0 MB is free"));
    EXPECT_THAT(temporary_folders(), IsEmpty());
}

// A long copy: a file of many megabytes, or a game of many files.
void add_many_files(const std::string& folder) {
    constexpr int files = 300;
    for (int file = 0; file < files; ++file)
        put_file(path_join(folder, fmt::format("part{:03}.dat", file)), "x");
}

// The window and the signals are answered while the files are copied, and the program ends as it always
// does: nothing of the run is left in TEMP, and the game is as it was.
TEST(GameCopies, EndInOrderWhenThePlayerGivesUpHalfway) {
    catch_termination_signals();
    const std::string folder = quest();
    add_many_files(folder);
    const FolderContent original = folder_content(folder);
    const DiskFault no_locks(no_locks_on(folder));
    for (const auto give_up : {close_window, +[] { std::raise(SIGTERM); }}) {
        Play game(folder, {.paused = true});
        game.tick(2);
        ASSERT_TRUE(folder_exists(playing_folder()));
        const std::size_t copied = find_files(playing_folder(), "").size();
        EXPECT_GT(copied, 0U);
        EXPECT_LT(copied, original.size()) << "the copy was over before the program answered";
        give_up();
        EXPECT_EQ(game.wait_for_exit(2), 0);
        EXPECT_TRUE(folder_content(folder) == original);
        EXPECT_THAT(temporary_folders(), IsEmpty());
    }
}

// The same, timed, for a huge file on a slow disk, in a process of its own that SIGTERM reaches as it would
// reach the program.
TEST(GameCopies, OfAHugeFileEndSoonAfterSIGTERM) {
    const std::string folder = quest();
    // Sixteen megabytes of data, spread over a terabyte.
    constexpr int extents = 64;
    Pieces pieces;
    for (int extent = 0; extent < extents; ++extent)
        pieces.emplace_back(terabyte / extents * extent, std::string(megabyte / 4, 'd'));
    put_sparse_file(path_join(folder, "huge.dat"), terabyte, pieces);
    const FolderContent original = game_content(folder);

    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        catch_termination_signals();
        const DiskFault no_locks(no_locks_on(folder));
        constexpr int slow_read_us = 4000;
        const DiskFault slow_disk({.call = FileCall::pread, .path_part = folder, .delay_us = slow_read_us});
        std::optional<int> code;
        {
            Play game(folder);
            code = game.wait_for_exit();
        }
        constexpr int never_ended = 3;
        std::_Exit(code.value_or(never_ended));
    }

    const auto copying = [] {
        for (const std::string& run : temporary_folders())
            if (!find_files(path_join(scratch_path("temp"), run + "/playing.tmp"), "huge.dat*").empty())
                return true;
        return false;
    };
    using Clock = std::chrono::steady_clock;
    constexpr auto patience = std::chrono::seconds(20);
    const Clock::time_point started = Clock::now();
    while (!copying() && Clock::now() - started < patience)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(copying());

    kill(child, SIGTERM);
    const Clock::time_point signalled = Clock::now();
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0 && Clock::now() - signalled < patience)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto ended_after = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - signalled);
    const bool ended = ended_after < patience;
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    std::printf("SIGTERM came %lld ms after the start, and the program ended %lld ms later\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(signalled - started).count()),
                static_cast<long long>(ended_after.count()));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(game_content(folder) == original);
    EXPECT_THAT(temporary_folders(), IsEmpty());
}

// An editor's autosave, in a process of its own that ends with the test: every 50 ms it touches the file, or
// writes it anew beside itself and renames that over it, in turn. Each save holds its number.
class Autosave {
public:
    explicit Autosave(const std::string& file) {
        const std::string draft = file + ".new";
        std::fflush(stdout);
        child_ = fork();
        if (child_ != 0)
            return;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        constexpr auto every = std::chrono::milliseconds(50);
        for (int save = 1;; ++save) {
            std::this_thread::sleep_for(every);
            if (save % 2 == 0) {
                utimensat(AT_FDCWD, file.c_str(), nullptr, 0);
                continue;
            }
            std::array<char, 32> text{};
            const int length = std::snprintf(text.data(), text.size(), "save %d\n", save);
            const int out = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0 && write(out, text.data(), static_cast<std::size_t>(length)) == length &&
                close(out) == 0)
                std::rename(draft.c_str(), file.c_str());
        }
    }
    ~Autosave() {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    Autosave(const Autosave&) = delete;
    Autosave& operator=(const Autosave&) = delete;

private:
    pid_t child_ = -1;
};

// The copy of a folder that never stands still must still end, in one state of it, and cost not much more
// than the folder's size: the files that changed are copied again, not the whole folder. A slow disk makes
// each whole copy take longer than the autosave leaves the folder alone.
TEST(GameCopies, OfAFolderThatAnotherProgramKeepsChangingEndInOneStateOfIt) {
    const std::string folder = quest();
    constexpr int lumps = 4;
    for (int lump = 0; lump < lumps; ++lump)
        put_file(path_join(folder, fmt::format("music{}.dat", lump)), std::string(megabyte, 'm'));
    const std::string notes = path_join(folder, "notes.txt");
    put_file(notes, "save 0\n");
    std::int64_t folder_size = 0;
    for (const auto& [name, content] : folder_content(folder))
        folder_size += static_cast<std::int64_t>(content.size());
    const std::optional<std::int64_t> written_before = bytes_written_so_far();
    if (!written_before)
        GTEST_SKIP() << "/proc/self/io cannot be read here";

    const Autosave autosave(notes);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    std::int64_t written = 0;
    {
        const DiskFault no_locks(no_locks_on(folder));
        constexpr int slow_read_us = 2000;
        const DiskFault slow_disk({.call = FileCall::pread, .path_part = folder, .delay_us = slow_read_us});
        Play game(folder, {.paused = true});
        constexpr auto patience = std::chrono::seconds(10);
        const bool opened = game.wait_until([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return !game_base.empty() || Clock::now() - started > patience;
        }) && !game_base.empty();
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
        written = *bytes_written_so_far() - *written_before;
        std::printf("a folder of %lld bytes, changed every 50 ms: %s after %lld ms, %lld bytes written\n",
                    static_cast<long long>(folder_size), opened ? "opened" : "not opened",
                    static_cast<long long>(took.count()), static_cast<long long>(written));
        ASSERT_TRUE(opened);
        EXPECT_EQ(working_folder, playing_folder());
        EXPECT_THAT(logged(), HasSubstr("Waiting for another program to stop changing " + folder));
        EXPECT_THAT(logged(), testing::Not(HasSubstr("Waiting for another player")));
        EXPECT_THAT(file_content(path_join(working_folder, "notes.txt")),
                    testing::MatchesRegex("save [0-9]+\n"));
        for (int lump = 0; lump < lumps; ++lump)
            EXPECT_EQ(file_content(path_join(working_folder, fmt::format("music{}.dat", lump))),
                      std::string(megabyte, 'm'));
        ASSERT_TRUE(game.wait_until([] { return faded_in; }));
        const MapPoint start = leader_tile();
        game.walk(Key::right);
        EXPECT_NE(leader_tile(), start);
    }
    constexpr int most_copies = 3;
    EXPECT_LT(written, most_copies * folder_size);
}

} // namespace
