// A run's temporary folder where TEMP lies on a file system that gives no locks: the folder is still used, a
// file naming the run guards it from other runs, and it goes at the exit.
#include "foundation/files.h"
#include "foundation/folder_lock.h"
#include "foundation/game_paths.h"
#include "foundation/paths.h"
#include "foundation/temp_folder.h"
#include "support/disk_faults.h"
#include "support/play.h"
#include "support/scratch.h"
#include "world/hero_movement.h"
#include "world/working_files.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int tile_size = 20;

std::vector<std::string> temp_folders() {
    return find_files(scratch_path("temp"), "veldtarn*.tmp", Listing::folders);
}

std::string this_host() {
    std::array<char, 256> name{};
    gethostname(name.data(), name.size() - 1);
    return name.data();
}

std::string sign_of(pid_t process, const std::string& host = this_host()) {
    return fmt::format("{} {}\n", process, host);
}

// A process id that nothing holds any longer.
pid_t ended_process() {
    const pid_t child = fork();
    if (child == 0)
        std::_Exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// Another run starts, which removes the folders of runs that have ended, and finds a folder of its own.
void start_a_later_run() {
    const pid_t later_run = fork();
    if (later_run == 0)
        std::_Exit(temp_folder_name().empty() ? 1 : 0);
    int status = 0;
    waitpid(later_run, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(TempFolders, OfRunsThatHaveEndedAreRemovedAtStart) {
    const std::string temp = scratch_path("temp");
    makedir(temp);
    const std::string abandoned = path_join(temp, "veldtarn20200101093000.42.tmp");
    const std::string in_use = path_join(temp, "veldtarn20200101093000.43.tmp");
    const std::string other = path_join(temp, "veldtarnish.tmp");
    for (const std::string& folder : {abandoned, in_use, other})
        put_file(folder + "/playing.tmp/old.gen", "x");
    const FolderLock held = FolderLock::try_take(in_use);

    const Play game(starter_game({"@"}));
    EXPECT_FALSE(name_is_taken(abandoned));
    EXPECT_TRUE(file_exists(in_use + "/playing.tmp/old.gen"));
    EXPECT_TRUE(file_exists(other + "/playing.tmp/old.gen"));

    // Nor does a run that starts later take this one's folder for abandoned.
    start_a_later_run();
    EXPECT_TRUE(file_exists(path_join(playing_folder(), "archinym.lmp")));
}

TEST(TempFolders, WhereLocksFailAreStillUsedGuardedAndRemovedAtTheExit) {
    const DiskFault no_locks({.call = FileCall::flock, .error = ENOLCK});
    std::string own_folder;
    {
        Play game(starter_game({"@."}));
        game.walk(Key::right);
        EXPECT_EQ(hero_x[leader], tile_size);
        EXPECT_EQ(temp_folders().size(), 1U);
        own_folder = temp_folder;
        EXPECT_EQ(file_content(temp_file(std::string(run_sign_file))), sign_of(getpid()));

        // What the run empties while it plays, the sign stays through.
        empty_temp_folders();
        start_a_later_run();
        EXPECT_TRUE(folder_exists(playing_folder()));
        EXPECT_EQ(file_content(temp_file(std::string(run_sign_file))), sign_of(getpid()));
    }
    EXPECT_FALSE(name_is_taken(own_folder));
    // The later run's own folder is all that is left, as that run never reached its exit.
    EXPECT_EQ(temp_folders().size(), 1U);
}

TEST(TempFolders, OfRunsThatHaveEndedAreTakenForSuchOnlyWhenNothingSaysTheRunGoesOn) {
    struct Case {
        std::string name;
        std::optional<std::string> sign;
        bool removed_where_locks_fail;
        bool removed_where_locks_work;
        bool through_a_link = false;
    };
    const std::string gone = sign_of(ended_process());
    const Case cases[] = {
        {"no sign", std::nullopt, false, true},
        {"a gone process", gone, true, true},
        {"a live process", sign_of(getpid()), false, false},
        {"another host", sign_of(ended_process(), "elsewhere.invalid"), false, false},
        {"a torn sign", gone.substr(0, gone.size() - 1), false, false},
        {"a linked sign", gone, false, false, true},
    };
    for (const bool locks_fail : {true, false}) {
        std::optional<DiskFault> no_locks;
        if (locks_fail)
            no_locks.emplace(DiskFaultPlan{.call = FileCall::flock, .error = ENOLCK});
        std::vector<std::string> folders;
        for (const Case& row : cases) {
            const std::string folder =
                path_join(scratch_path("temp"), fmt::format("veldtarn20200101093000.{}.tmp", folders.size()));
            put_file(folder + "/playing.tmp/old.gen", "x");
            const std::string sign = path_join(folder, std::string(run_sign_file));
            if (row.through_a_link) {
                put_file(scratch_path("sign"), *row.sign);
                std::filesystem::create_symlink(scratch_path("sign"), sign);
            } else if (row.sign) {
                put_file(sign, *row.sign);
            }
            folders.push_back(folder);
        }
        start_a_later_run();
        for (std::size_t index = 0; index < folders.size(); ++index) {
            const Case& row = cases[index];
            EXPECT_EQ(!name_is_taken(folders[index]),
                      locks_fail ? row.removed_where_locks_fail : row.removed_where_locks_work)
                << row.name << (locks_fail ? " where locks fail" : " where locks work");
        }
        EXPECT_EQ(file_content(scratch_path("sign")), gone);
        std::filesystem::remove_all(scratch_path("temp"));
        std::filesystem::create_directory(scratch_path("temp"));
    }
}

} // namespace
