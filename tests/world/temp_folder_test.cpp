// A run's temporary folder: found where other runs, a file system without locks or other users of a shared
// TEMP stand in the way; guarded from other runs while in use; and gone at the exit, with nothing else.
#include "foundation/files.h"
#include "foundation/folder_lock.h"
#include "foundation/game_paths.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/run_signs.h"
#include "foundation/temp_folder.h"
#include "support/disk_faults.h"
#include "support/other_runs.h"
#include "support/play.h"
#include "support/scratch.h"
#include "world/hero_movement.h"
#include "world/working_files.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <sys/xattr.h>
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

std::string this_pid_namespace() {
    return std::filesystem::read_symlink("/proc/self/ns/pid");
}

std::string this_boot() {
    return file_content("/proc/sys/kernel/random/boot_id").substr(0, 36);
}

std::string sign_of(pid_t process, const std::string& host = this_host(),
                    const std::string& name_space = this_pid_namespace(),
                    const std::string& boot = this_boot()) {
    return fmt::format("{} {} {} {}\n", process, name_space, boot, host);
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
        // Each pid namespace (a container's) has pids of its own.
        {"another pid namespace", sign_of(ended_process(), this_host(), "pid:[1]"), false, false},
        // Or another machine, under the same name.
        {"another boot",
         sign_of(ended_process(), this_host(), this_pid_namespace(), "00000000-0000-0000-0000-000000000000"),
         false, false},
        {"the older form", fmt::format("{} {}\n", ended_process(), this_host()), false, false},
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

// A run in a container of this host, in a PID namespace of its own, has a pid there that this namespace may
// not know, or may give to another process. Its folder stays.
TEST(TempFolders, OfRunsInAnotherPidNamespaceAreLeftAlone) {
    const DiskFault no_locks({.call = FileCall::flock, .error = ENOLCK});
    const RunInOtherPidNamespace run(ended_process());
    if (run.sign().empty())
        GTEST_SKIP() << "no run can be started in a PID namespace of its own here: " << run.failure();
    const std::string folder = path_join(scratch_path("temp"), "veldtarn20200101093000.7.tmp");
    put_file(folder + "/playing.tmp/old.gen", "x");
    put_file(path_join(folder, std::string(run_sign_file)), run.sign());
    start_a_later_run();
    EXPECT_TRUE(file_exists(folder + "/playing.tmp/old.gen")) << "with the sign " << run.sign();
}

// Where a run started now, as this user or as another, makes its temporary folder.
bool a_later_run_chooses(const std::string& parent, const passwd* user = nullptr) {
    const pid_t later_run = fork();
    if (later_run == 0) {
        if (user && (setgroups(0, nullptr) != 0 || setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0))
            std::_Exit(EXIT_FAILURE);
        std::_Exit(temp_folder_name().starts_with(parent + '/') ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int status = 0;
    waitpid(later_run, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

// Where the temporary folder goes when TEMP is refused.
std::string point_tmp_into_scratch() {
    std::string tmp = scratch_path("tmp");
    makedir(tmp);
    setenv("TMP", tmp.c_str(), 1);
    return tmp;
}

// Anyone may leave a game's "archinym.lmp" in a shared TEMP: a link to any file, or a file that this user
// cannot change. Neither has any say in where the temporary folder goes.
TEST(TempFolders, GoIntoTempWhateverArchinymLmpLiesThere) {
    const std::string temp = scratch_path("temp");
    const std::string tmp = point_tmp_into_scratch();
    const std::string marker = path_join(temp, "archinym.lmp");

    // Not even root can open a running program for writing.
    std::filesystem::create_symlink("/proc/self/exe", marker);
    EXPECT_TRUE(a_later_run_chooses(temp)) << "with a link to a running program";
    std::filesystem::remove(marker);

    put_file(marker, "game");
    const passwd* other_user = nullptr;
    if (geteuid() == 0) {
        // Root can change every file, so the run is made by a user who cannot change this one.
        other_user = getpwnam("nobody");
        if (!other_user)
            GTEST_SKIP() << "there is no user \"nobody\" to run as";
        std::filesystem::permissions(scratch_path(), std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        for (const std::string& folder : {temp, tmp})
            ASSERT_EQ(chown(folder.c_str(), other_user->pw_uid, other_user->pw_gid), 0);
    } else {
        std::filesystem::permissions(marker, std::filesystem::perms::owner_read);
    }
    EXPECT_TRUE(a_later_run_chooses(temp, other_user)) << "with a file that the run cannot change";
    EXPECT_EQ(file_content(marker), "game");
}

// Anyone who can write to a shared TEMP can take every probe name that can be foreseen: the run's folder is
// still made there, unless the run is asked to end while it probes, when it goes on to TMP.
TEST(TempFolders, StayInTempWhenEveryForeseeableProbeNameIsTakenAndTheStartStillAnswersSigterm) {
    catch_termination_signals();
    const std::string temp = scratch_path("temp");
    const std::string tmp = point_tmp_into_scratch();
    take_every_probe_name(temp);
    constexpr int not_in_temp = 3;
    for (const bool signalled : {false, true}) {
        SCOPED_TRACE(signalled ? "with SIGTERM pending" : "without a signal");
        const pid_t run = fork();
        if (run == 0) {
            // A start that never ends is stopped here.
            constexpr unsigned patience_seconds = 20;
            alarm(patience_seconds);
            if (signalled)
                std::raise(SIGTERM);
            Play game(starter_game({"@"}));
            if (!signalled && !temp_folder.starts_with(temp + '/'))
                std::_Exit(not_in_temp);
            close_window();
            std::_Exit(game.wait_for_exit(2).value_or(EXIT_FAILURE));
        }
        int status = 0;
        ASSERT_EQ(waitpid(run, &status, 0), run);
        ASSERT_TRUE(WIFEXITED(status)) << "still starting after twenty seconds";
        EXPECT_EQ(WEXITSTATUS(status), EXIT_SUCCESS)
            << (WEXITSTATUS(status) == not_in_temp ? "not in TEMP" : "");
        EXPECT_THAT(find_files(tmp, "", Listing::folders), testing::IsEmpty());
    }
    EXPECT_THAT(find_files(temp, "", Listing::folders), testing::IsEmpty());
}

// Lets another user write to a folder through its access list, where the file system keeps one.
bool let_another_user_write(const std::string& folder) {
    struct Entry {
        std::uint16_t tag;
        std::uint16_t permissions;
        std::uint32_t id;
    };
    constexpr std::uint32_t list_version = 2, no_id = UINT32_MAX, another_user = 65534;
    constexpr std::uint16_t all = 7, none = 0;
    constexpr std::uint16_t owner = 0x01, user = 0x02, group = 0x04, mask = 0x10, others = 0x20;
    const Entry entries[] = {
        {owner, all, no_id}, {user, all, another_user}, {group, all, no_id},
        {mask, all, no_id},  {others, none, no_id},
    };
    std::string list(reinterpret_cast<const char*>(&list_version), sizeof list_version);
    list.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return setxattr(folder.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) == 0;
}

// Another user who may rename what a folder holds could put a link to a folder of her own in place of this
// run's folder, and have its working files made and read there. Such a TEMP is not used, nor one in such a
// parent, which she could move along with the run's folder.
TEST(TempFolders, GoElsewhereWhereOtherUsersMayReplaceTheirNames) {
    const std::string tmp = point_tmp_into_scratch();
    const passwd* nobody = geteuid() == 0 ? getpwnam("nobody") : nullptr;
    const std::optional<std::pair<uid_t, gid_t>> other_user =
        nobody ? std::optional(std::pair(nobody->pw_uid, nobody->pw_gid)) : std::nullopt;
    // Root can give a folder to any group; an ordinary user may have no group but her own. The lookups keep
    // their answers in one place, which the next lookup overwrites.
    const group* found = geteuid() == 0 ? getgrnam("users") : nullptr;
    const std::optional<gid_t> shared_group = found ? std::optional(found->gr_gid) : std::nullopt;
    const passwd* user = getpwuid(geteuid());
    found = user ? getgrgid(user->pw_gid) : nullptr;
    bool has_own_group = found && std::string_view(found->gr_name) == user->pw_name;
    for (char* const* member = found ? found->gr_mem : nullptr; member && *member; ++member)
        has_own_group &= std::string_view(*member) == user->pw_name;
    const std::optional<gid_t> own_group = has_own_group ? std::optional(found->gr_gid) : std::nullopt;
    struct Case {
        std::string name;
        std::string temp;
        std::filesystem::perms mode;
        bool used;
        std::filesystem::perms parent_mode = std::filesystem::perms::owner_all;
        bool of_another_user = false;
        std::optional<gid_t> of_group;
        bool possible = true;
        bool listed_for_another_user = false;
    };
    using std::filesystem::perms;
    const Case cases[] = {
        {"private", "private/temp", perms::owner_all, true},
        {"others may write", "shared/temp", perms::all, false},
        {"a group of several users may write", "group/temp", perms::owner_all | perms::group_all, false,
         perms::owner_all, false, shared_group, shared_group.has_value()},
        // As where each user has a group of her own, and the umask lets it write.
        {"the owner's own group may write", "own_group/temp", perms::owner_all | perms::group_all, true,
         perms::owner_all, false, own_group, own_group.has_value()},
        {"the owner's own group, and another user through the access list", "listed/temp",
         perms::owner_all | perms::group_all, false, perms::owner_all, false, own_group,
         own_group.has_value(), true},
        {"sticky", "sticky/temp", perms::all | perms::sticky_bit, true},
        {"in a parent that others may write", "open/temp", perms::owner_all, false, perms::all},
        {"in a sticky parent", "tmp_like/temp", perms::owner_all, true, perms::all | perms::sticky_bit},
        {"of another user", "theirs/temp", perms::owner_all | perms::others_read | perms::others_exec, false,
         perms::owner_all, true, std::nullopt, other_user.has_value()},
    };
    // Cases that cannot be made here are left out, and the test then says so as a skip, once the others ran.
    std::string left_out;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        if (!row.possible) {
            left_out += fmt::format("\"{}\": this user cannot make such a folder; ", row.name);
            continue;
        }
        const std::string temp = scratch_path(row.temp);
        std::filesystem::create_directories(temp);
        std::filesystem::permissions(temp, row.mode);
        std::filesystem::permissions(path_without_filename(temp), row.parent_mode);
        if (row.of_another_user) {
            ASSERT_EQ(chown(temp.c_str(), other_user->first, other_user->second), 0);
        }
        if (row.of_group) {
            ASSERT_EQ(chown(temp.c_str(), geteuid(), *row.of_group), 0);
        }
        if (row.listed_for_another_user && !let_another_user_write(temp)) {
            left_out += fmt::format("\"{}\": the file system keeps no access lists; ", row.name);
            continue;
        }
        setenv("TEMP", temp.c_str(), 1);
        take_log();
        {
            Play game(starter_game({"@"}));
            EXPECT_TRUE(temp_folder.starts_with((row.used ? temp : tmp) + '/')) << temp_folder;
            EXPECT_EQ(logged().find("Temporary files do not go into " + temp) != std::string::npos, !row.used)
                << logged();
            close_window();
            EXPECT_EQ(game.wait_for_exit(2), 0);
        }
    }
    if (!left_out.empty())
        GTEST_SKIP() << "left out: " << left_out;
}

// A sandbox may give the run a user namespace of its own that maps only its user: the system's folders then
// belong to a user that the namespace cannot name, who lies outside it, most often root. They are no other
// user's of the sandbox, and the run still finds its temporary folder in /tmp.
TEST(TempFolders, AreMadeInASandboxThatMapsOnlyTheUser) {
    constexpr int refused = 77;
    // Root becomes an ordinary user first, since a namespace that maps root shows the system's folders as
    // its.
    constexpr uid_t sandboxed_user = 54321;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const gid_t group = geteuid() == 0 ? sandboxed_user : getegid();
        const uid_t user = geteuid() == 0 ? sandboxed_user : geteuid();
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(group, group, group) != 0 ||
                               setresuid(user, user, user) != 0 || prctl(PR_SET_DUMPABLE, 1) != 0))
            std::_Exit(refused);
        if (enter_user_namespace_as_self() != 0)
            std::_Exit(refused);
        for (const char* variable : {"TEMP", "TMP", "TMPDIR"})
            unsetenv(variable);
        const std::string folder = temp_folder_name();
        const bool in_tmp = folder.starts_with("/tmp/");
        remove_temp_folder();
        std::_Exit(in_tmp ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == refused)
        GTEST_SKIP() << "no user namespace of its own can be made here";
    EXPECT_EQ(WEXITSTATUS(status), EXIT_SUCCESS) << "the temporary folder is not in /tmp";
}

// In a TEMP that others may write to, another user can rename a run's folder and put a link to this user's
// files, or a folder of their own, under its name. Emptying and removing the folder loses none of those, and
// still deletes what the run made.
TEST(TempFolders, ThatAnotherUserSwapsLoseOnlyWhatTheRunMade) {
    const std::string docs = scratch_path("home/docs");
    put_file(path_join(docs, "letter.txt"), "dear");
    const FolderContent letters = folder_content(docs);
    for (const bool by_a_link : {true, false}) {
        SCOPED_TRACE(by_a_link ? "a link" : "a folder");
        std::string own;
        std::string moved;
        {
            Play game(starter_game({"@"}));
            own = path_without_separator(temp_folder);
            moved = own + ".moved";
            std::filesystem::rename(own, moved);
            ASSERT_TRUE(file_exists(path_join(moved, "playing.tmp/archinym.lmp")));
            if (by_a_link)
                std::filesystem::create_symlink(docs, own);
            else
                put_file(path_join(own, "theirs.txt"), "theirs");

            empty_temp_folders();
            EXPECT_FALSE(file_exists(path_join(moved, "playing.tmp/archinym.lmp")));
            close_window();
            EXPECT_EQ(game.wait_for_exit(2), 0);
        }
        EXPECT_TRUE(folder_content(docs) == letters);
        EXPECT_EQ(file_content(path_join(own, "theirs.txt")), by_a_link ? "" : "theirs");
        EXPECT_THAT(folder_content(moved), testing::IsEmpty());
        EXPECT_THAT(take_log(), testing::HasSubstr(own + " was moved or replaced by another program"));
        std::filesystem::remove_all(scratch_path("temp"));
        std::filesystem::create_directory(scratch_path("temp"));
    }
}

// A file that nobody, root included, can delete while it lives, where the file system and the user may set
// such a mark.
class UndeletableFile {
public:
    explicit UndeletableFile(const std::string& path) : path_(path) {
        put_file(path, "stuck");
        marked_ = set_immutable(true);
    }
    ~UndeletableFile() {
        if (marked_)
            set_immutable(false);
    }
    UndeletableFile(const UndeletableFile&) = delete;
    UndeletableFile& operator=(const UndeletableFile&) = delete;

    explicit operator bool() const { return marked_; }

private:
    bool set_immutable(bool on) const {
        const int descriptor = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        bool done = descriptor >= 0 && ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        if (descriptor >= 0)
            close(descriptor);
        return done;
    }

    std::string path_;
    bool marked_ = false;
};

// What the exit cannot delete, it names in the log, file by file and folder by folder, and it goes on.
TEST(TempFolders, NameInTheLogWhatTheExitCannotDelete) {
    std::string own;
    std::optional<UndeletableFile> stuck;
    {
        Play game(starter_game({"@"}));
        own = path_without_separator(temp_folder);
        stuck.emplace(path_join(playing_folder(), "stuck.txt"));
        if (!*stuck)
            GTEST_SKIP() << "this file system, or this user, cannot make a file that cannot be deleted";
        put_file(temp_file("scores.tmp"), "x");
        close_window();
        EXPECT_EQ(game.wait_for_exit(2), 0);
    }
    const std::string log = take_log();
    EXPECT_THAT(log, testing::HasSubstr(fmt::format("Could not remove({}/playing.tmp/stuck.txt): ", own)));
    EXPECT_THAT(log, testing::HasSubstr(fmt::format("Could not rmdir({}/playing.tmp): ", own)));
    EXPECT_THAT(log, testing::HasSubstr(fmt::format("Could not rmdir({}): ", own)));
    EXPECT_FALSE(file_exists(path_join(own, "scores.tmp")));
    stuck.reset();
}

} // namespace
