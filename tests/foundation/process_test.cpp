#include "foundation/clock.h"
#include "foundation/command_line.h"
#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/os_services.h"
#include "foundation/random.h"
#include "foundation/temp_folder.h"
#include "support/other_runs.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::ElementsAre;
using testing::ExitedWithCode;
using testing::HasSubstr;

namespace {

const std::string separator = "\r\n \\....----~~~~````\\\r\n";

std::string repeated(const std::string& line, int count) {
    std::string text;
    while (count-- > 0)
        text += line;
    return text;
}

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
    end_debug_log();
    EXPECT_FALSE(file_exists("g_debug.txt"));

    debug("trouble {}", 1);
    end_debug_log();
    start_debug_log();
    debug_note("routine");
    end_debug_log();
    EXPECT_EQ(logged(), "trouble 1\r\nroutine\r\n");
}

TEST(DebugLog, StopsOnceAtItsCap) {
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
    // Another run that is archiving its own log beside this one at the same moment.
    const OtherRun other;
    const std::string others_draft = draft_of("g_debug_archive.txt", other.mark());
    for (const Case c : {Case{0, 100, 0, 100}, {20'000, 10'000, 3107, 10'000}, {50, 30'000, 0, 13'107}}) {
        // Drafts of runs that were killed while they wrote the archive.
        for (int killed = 0; killed < 2; ++killed)
            put_file(draft_of("g_debug_archive.txt", mark_of_ended_run()), "unfinished");
        put_file(others_draft, "being written");
        put_file("g_debug_archive.txt", repeated(old_line, c.archive_lines));
        put_file("g_debug.txt", repeated(new_line, c.log_lines));
        start_debug_log();
        EXPECT_TRUE(file_content("g_debug_archive.txt") == repeated(old_line, c.archive_lines_kept) +
                                                               separator +
                                                               repeated(new_line, c.log_lines_kept));
        EXPECT_FALSE(file_exists("g_debug.txt"));
        EXPECT_THAT(find_files(scratch_path(), "*.tmp"), ElementsAre(others_draft));
    }
    EXPECT_EQ(separator.size(), 23U);
}

TEST(CommandLine, KeepsWhatNoHandlerTakes) {
    parse({"/games/a.rpg", "--full-upgrade", "-", "-log", scratch_path("home"), "-unknown", "b"});
    EXPECT_THAT(cmdline_args, ElementsAre("/games/a.rpg", "-", "-unknown", "b"));
    EXPECT_TRUE(full_upgrade);
    EXPECT_EQ(log_folder, scratch_path("home/"));

    parse({"-log", "-time-upgrade"});
    EXPECT_EQ(log_folder, scratch_path() + "/");
    EXPECT_FALSE(time_upgrade);
}

TEST(CommandLine, EndsWithZeroForHelpAndOneForABadLogFolder) {
    EXPECT_EXIT(parse({"-?"}), ExitedWithCode(0), "");
    EXPECT_EXIT(parse({"-version"}), ExitedWithCode(0), "");
    EXPECT_EXIT(parse({"-log", "nowhere"}), ExitedWithCode(1), "");
}

TEST(TempFolder, IsPrivateNewAndInTheFirstWritablePlace) {
    set_environment_value("TEMP", "");
    set_environment_value("TMP", "home");
    seed_random(1);
    const std::string first = temp_folder_name();
    EXPECT_THAT(first, testing::MatchesRegex(scratch_path("home/veldtarn[0-9]{14}\\.[0-9]{1,4}\\.tmp/")));
    EXPECT_EQ(std::filesystem::status(first).permissions(), std::filesystem::perms::owner_all);

    seed_random(1);
    EXPECT_NE(temp_folder_name(), first);
}

TEST(Processes, GetTheirArgumentsUnchangedAndCanBeStopped) {
    auto process =
        start_process("/bin/sh", std::vector<std::string>{"-c", "printf %s \"$0\" >out; exit 3", "a; b"});
    int exit_code = 0;
    while (process_running(process.get(), &exit_code))
        sleep_milliseconds(1);
    EXPECT_EQ(exit_code, 3);
    EXPECT_EQ(file_content("out"), "a; b");
    close_process_handle(process);
    EXPECT_FALSE(process_running(process.get()));

    process = start_process("/bin/sleep", std::vector<std::string>{"100"});
    terminate_process(process.get());
    while (process_running(process.get(), &exit_code)) // A busy machine may be slow to end it.
        sleep_milliseconds(1);
    EXPECT_EQ(exit_code, 1);

    EXPECT_FALSE(start_process("missing", std::vector<std::string>{"x", "y"}));
    EXPECT_THAT(logged(), HasSubstr("CreateProcess(missing, x y) failed: "));
}
