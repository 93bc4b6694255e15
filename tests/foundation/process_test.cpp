/*
 * Checks the debug log, the command line, the temporary folder and child processes, mostly through
 * the files and global settings they leave behind. The log tests turn on two calls:
 * start_debug_log() moves what an earlier run left into an archive of limited size, and
 * end_debug_log() deletes a log that holds nothing worth keeping. Several of them play a second
 * run or another user in the same folder, by planting files and links or by writing to the log
 * between those calls. Umask and the file-change hook are process-wide, so the tests that set them
 * also put them back.
 */
#include "foundation/clock.h"
#include "foundation/command_line.h"
#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/folder_transaction.h"
#include "foundation/os_services.h"
#include "foundation/random.h"
#include "foundation/run_signs.h"
#include "foundation/temp_folder.h"
#include "support/other_runs.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using testing::ElementsAre;
using testing::ExitedWithCode;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

namespace {

const std::string separator = "\r\n \\....----~~~~````\\\r\n";

// A count of zero gives an empty text, which the archive cases use for "nothing kept".
std::string repeated(const std::string& line, int count) {
    std::string text;
    while (count-- > 0)
        text += line;
    return text;
}

// Results land in globals such as cmdline_args and log_folder. The lambda supplies the third
// argument of common_cmdline_option, so that both handlers can be called with an option and a
// value alone.
void parse(const std::vector<std::string>& arguments) {
    const OptionHandler handlers[] = {
        [](auto option, auto value) { return common_cmdline_option(option, value, {}); },
        upgrade_cmdline_option};
    startup_folder = scratch_path();
    parse_commandline(arguments, handlers);
}

} // namespace

TEST(DebugLog, SurvivesTheRunOnlyIfImportant) {
    debug_note("routine");
    // debug_note() alone does not make a log worth keeping, while one debug() line does.
    end_debug_log();
    EXPECT_FALSE(file_exists("g_debug.txt"));

    debug("trouble {}", 1);
    end_debug_log();
    // The second start goes on in the log that was kept instead of archiving it, so the routine
    // line stands below the trouble and both survive the second end.
    start_debug_log();
    debug_note("routine");
    end_debug_log();
    EXPECT_EQ(logged(), "trouble 1\r\nroutine\r\n");
}

TEST(DebugLog, StopsOnceAtItsCap) {
    // What is already in the file counts towards the cap of 2 << 20 = 2097152 bytes. One more line
    // still gets in; after that the notice appears once and the third line adds nothing.
    put_file("g_debug.txt", std::string(2 << 20, 'x'));
    for (const char* line : {"fits", "dropped", "dropped too"})
        debug(line);
    EXPECT_EQ(logged().substr(2 << 20),
              "fits\r\ntoo much debug() output, not printing any more messages\r\n");
}

TEST(DebugLog, OfAnEarlierRunIsArchivedFromALineStart) {
    struct Case {
        int archive_lines, log_lines, archive_lines_kept, log_lines_kept;
    };
    const std::string old_line = "archived.\n", new_line = "last run.\n";
    // Another run that is archiving its own log beside this one at the same moment, whose process id and host
    // are those of this run, as in a container of its own; and a draft of an older version, whose run cannot
    // be told.
    const std::string others_draft = draft_of("g_debug_archive.txt", run_mark());
    const OtherRun other({others_draft}, "being written");
    const std::string old_draft = old_draft_of("g_debug_archive.txt", mark_of_ended_run());
    put_file(old_draft, "unfinished");
    // Lines are 10 bytes long and the counts fit a limit of 131072 bytes, filled from the new log
    // first. With 100000 bytes of log, 31072 remain, which is 3107 whole archived lines; the
    // separator is not counted, or it would be 3104. A log of 300000 bytes keeps its last 13107
    // lines and leaves the old archive no room.
    for (const Case c : {Case{0, 100, 0, 100}, {20'000, 10'000, 3107, 10'000}, {50, 30'000, 0, 13'107}}) {
        // Drafts of runs that were killed while they wrote the archive.
        for (int killed = 0; killed < 2; ++killed)
            put_file(draft_of("g_debug_archive.txt", mark_of_ended_run()), "unfinished");
        put_file("g_debug_archive.txt", repeated(old_line, c.archive_lines));
        put_file("g_debug.txt", repeated(new_line, c.log_lines));
        start_debug_log();
        EXPECT_TRUE(file_content("g_debug_archive.txt") == repeated(old_line, c.archive_lines_kept) +
                                                               separator +
                                                               repeated(new_line, c.log_lines_kept));
        EXPECT_FALSE(file_exists("g_debug.txt"));
        // The drafts of killed runs are gone. The draft that is still being written stays, and so
        // does the old one, whose run cannot be told.
        EXPECT_THAT(find_files(scratch_path(), "*.tmp"), UnorderedElementsAre(others_draft, old_draft));
        EXPECT_EQ(file_content(others_draft), "being written");
    }
    EXPECT_EQ(separator.size(), 23U);
}

namespace {

// Whatever lies under the log's names that this user did not make alone is neither written, read, archived
// nor deleted: a link another user made to a private file, a second name of one, another user's file.
enum class LogTrap { log_link, log_hard_link, log_of_other_user, archive_link, archive_hard_link };

void expect_trap_left_alone(LogTrap trap) {
    constexpr uid_t other_user = 4242;
    SCOPED_TRACE(static_cast<int>(trap));
    // Each trap gets a folder of its own, so no trap meets the files of the one before.
    const std::string folder = scratch_path(fmt::format("run{}", static_cast<int>(trap)));
    const std::string secret = folder + "/private.txt", log = folder + "/g_debug.txt",
                      archive = folder + "/g_debug_archive.txt";
    namespace fs = std::filesystem;
    // Of two lines, since an archive keeps only whole lines of the tail it takes.
    const std::string secret_text = "secret\nsecret, second line\n";
    put_file(secret, secret_text);
    const bool traps_log = trap != LogTrap::archive_link && trap != LogTrap::archive_hard_link;
    const std::string& trapped = traps_log ? log : archive;
    // When the trap is the archive there must be a log to move, or the archive would not be
    // touched at all.
    if (!traps_log)
        put_file(log, "an earlier run\n");
    switch (trap) {
    case LogTrap::log_link:
    case LogTrap::archive_link:
        fs::create_symlink(secret, trapped);
        break;
    case LogTrap::log_hard_link:
    case LogTrap::archive_hard_link:
        fs::create_hard_link(secret, trapped);
        break;
    case LogTrap::log_of_other_user:
        // Here the private file itself becomes the log, so the checks below look at the log
        // instead of private.txt.
        fs::rename(secret, log);
        ASSERT_EQ(chown(log.c_str(), other_user, other_user), 0);
        break;
    }
    const std::string& private_file = trap == LogTrap::log_of_other_user ? log : secret;

    log_folder = folder + "/";
    start_debug_log();
    debug("a line of this run");
    end_debug_log();
    EXPECT_EQ(file_content(private_file), secret_text);
    // symlink_status looks at the link itself; exists() on the plain path would follow it and tell
    // nothing about the link.
    EXPECT_TRUE(fs::exists(fs::symlink_status(trapped)));
    for (const std::string& name : find_files(folder, "*")) {
        const std::string file = folder + "/" + name;
        // A file may hold the secret just when it is the private file under another name, as a
        // link or hard link is; a copy fails here.
        EXPECT_TRUE(fs::equivalent(file, private_file) ||
                    file_content(file).find("secret") == std::string::npos)
            << name;
    }
}

} // namespace

TEST(DebugLog, LeavesAloneWhatOtherUsersPutInItsPlace) {
    for (const LogTrap trap :
         {LogTrap::log_link, LogTrap::log_hard_link, LogTrap::archive_link, LogTrap::archive_hard_link})
        expect_trap_left_alone(trap);
}

TEST(DebugLog, LeavesAloneTheLogOfAnotherUser) {
    // Giving a file away with chown needs root, so elsewhere the trap could not be set.
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    expect_trap_left_alone(LogTrap::log_of_other_user);
}

// The archive must allow nobody what the log or the old archive withholds.
TEST(DebugLog, ArchiveIsReadableByNoMoreThanTheLogItComesFrom) {
    namespace fs = std::filesystem;
    struct Case {
        fs::perms log, archive, expected;
    };
    // A fixed mask keeps the result independent of the one the tests were started with. It holds
    // for the whole process and is restored at the end.
    const auto old_mask = umask(022);
    // The expected mode is what both files allow: 0644 for the log and 0600 for the old archive
    // give 0600. perms::none stands for no old archive.
    for (const Case c : {Case{fs::perms{0600}, fs::perms::none, fs::perms{0600}},
                         {fs::perms{0640}, fs::perms::none, fs::perms{0640}},
                         {fs::perms{0644}, fs::perms{0600}, fs::perms{0600}}}) {
        put_file("g_debug.txt", "line\n");
        fs::permissions("g_debug.txt", c.log);
        // The archive of the case before would otherwise narrow this one: its 0600 would turn the
        // 0640 of the second case into 0600.
        fs::remove("g_debug_archive.txt");
        if (c.archive != fs::perms::none) {
            put_file("g_debug_archive.txt", "older\n");
            fs::permissions("g_debug_archive.txt", c.archive);
        }
        start_debug_log();
        EXPECT_EQ(fs::status("g_debug_archive.txt").permissions(), c.expected);
        EXPECT_THAT(file_content("g_debug_archive.txt"), HasSubstr("line\n"));
    }
    umask(old_mask);
}

// Two games played in one folder share its log. A run that ends well deletes only a log that no other run has
// written to.
TEST(DebugLog, KeepsWhatAnotherRunInTheSameFolderLogged) {
    const auto other_run_logs = [] {
        std::ofstream("g_debug.txt", std::ios::app) << "trace of a script\r\n";
    };
    // The second case ends with a line of our own, so looking at the end of the log is not enough
    // to notice the other run. In the third the name belongs to a different file than the one we
    // began.
    const std::pair<std::string, std::function<void()>> cases[] = {
        {"after our last line", other_run_logs},
        {"between our lines",
         [&] {
             other_run_logs();
             debug_note("ours, later");
         }},
        {"in a log that it began after archiving ours",
         [&] {
             std::filesystem::remove("g_debug.txt");
             other_run_logs();
         }},
    };
    for (const auto& [when, other_run] : cases) {
        SCOPED_TRACE(when);
        start_debug_log();
        debug_note("ours");
        other_run();
        end_debug_log();
        // Taking the log also clears it, so that the next case starts without the other run's
        // line.
        EXPECT_THAT(take_log(), HasSubstr("trace of a script"));
    }
}

namespace {

bool line_logged_meanwhile = false;

void log_a_line_of_another_run() {
    // The hook may be called at several file changes; exchange() returns the old flag while
    // setting it, so just the first call writes.
    if (std::exchange(line_logged_meanwhile, true))
        return;
    std::ofstream("g_debug.txt", std::ios::app) << "logged meanwhile\r\n";
}

} // namespace

TEST(DebugLog, ArchivingLosesNoLineThatAnotherRunAddsMeanwhile) {
    put_file("g_debug.txt", "an earlier run\r\n");
    at_file_change = log_a_line_of_another_run;
    start_debug_log();
    at_file_change = nullptr;
    // Without this the test could pass though the hook was not called while archiving.
    ASSERT_TRUE(line_logged_meanwhile);
    // The line may end up in the archive or stay in the log; either will do, so both are searched
    // together.
    EXPECT_THAT(file_content("g_debug_archive.txt") + logged(), HasSubstr("logged meanwhile"));
}

TEST(CommandLine, KeepsWhatNoHandlerTakes) {
    parse({"/games/a.rpg", "--full-upgrade", "-", "-log", scratch_path("home"), "-unknown", "b"});
    // A lone dash and an unknown option stay among the arguments, while -log takes the following
    // argument with it.
    EXPECT_THAT(cmdline_args, ElementsAre("/games/a.rpg", "-", "-unknown", "b"));
    EXPECT_TRUE(full_upgrade);
    EXPECT_EQ(log_folder, scratch_path("home/"));

    // With an option where its folder would stand, -log falls back on the scratch folder, which
    // parse() set as startup_folder.
    parse({"-log", "-time-upgrade"});
    EXPECT_EQ(log_folder, scratch_path() + "/");
    EXPECT_FALSE(time_upgrade);
}

TEST(CommandLine, EndsWithZeroForHelpAndOneForABadLogFolder) {
    // These calls end the process, so each runs in a child and the test itself goes on.
    EXPECT_EXIT(parse({"-?"}), ExitedWithCode(0), "");
    EXPECT_EXIT(parse({"-version"}), ExitedWithCode(0), "");
    EXPECT_EXIT(parse({"-log", "nowhere"}), ExitedWithCode(1), "");
}

TEST(TempFolder, IsPrivateNewAndInTheFirstWritablePlace) {
    // An empty TEMP is passed over for TMP, whose relative "home" is found inside the scratch
    // folder.
    set_environment_value("TEMP", "");
    set_environment_value("TMP", "home");
    seed_random(1);
    const std::string first = temp_folder_name();
    EXPECT_THAT(first, testing::MatchesRegex(scratch_path("home/veldtarn[0-9]{14}\\.[0-9]{1,4}\\.tmp/")));
    EXPECT_EQ(std::filesystem::status(first).permissions(), std::filesystem::perms::owner_all);

    // The same seed brings the same random numbers again, so a name made from them alone would
    // repeat.
    seed_random(1);
    EXPECT_NE(temp_folder_name(), first);
}

TEST(Processes, GetTheirArgumentsUnchangedAndCanBeStopped) {
    // After -c and its script, the shell takes the next argument as $0. It arrives as one piece,
    // since a semicolon read as shell syntax would cut it in two.
    auto process =
        start_process("/bin/sh", std::vector<std::string>{"-c", "printf %s \"$0\" >out; exit 3", "a; b"});
    int exit_code = 0;
    while (process_running(process.get(), &exit_code))
        sleep_milliseconds(1);
    EXPECT_EQ(exit_code, 3);
    EXPECT_EQ(file_content("out"), "a; b");
    close_process_handle(process);
    // A closed handle counts as not running, and the exit code need not be asked for.
    EXPECT_FALSE(process_running(process.get()));

    process = start_process("/bin/sleep", std::vector<std::string>{"100"});
    terminate_process(process.get());
    while (process_running(process.get(), &exit_code)) // A busy machine may be slow to end it.
        sleep_milliseconds(1);
    // exit_code still held 3 from the first process, so the 1 comes from the stopped one.
    EXPECT_EQ(exit_code, 1);

    EXPECT_FALSE(start_process("missing", std::vector<std::string>{"x", "y"}));
    EXPECT_THAT(logged(), HasSubstr("CreateProcess(missing, x y) failed: "));
}
