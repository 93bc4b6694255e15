#include "foundation/binary_file.h"
#include "foundation/files.h"
#include "foundation/folder_lock.h"
#include "foundation/folder_transaction.h"
#include "foundation/paths.h"
#include "support/disk_faults.h"
#include "support/scratch.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <tuple>

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::HasSubstr;

namespace {

// A name may hold any byte but "/" and NUL, the journal's own separators among them.
const std::string odd_name = "odd\tname\n\\t.lmp";

// A file named like a.lmp in other case, and ".tmp" after it, is no draft of a.lmp.
const FolderContent before = {{"a.lmp", "aaaa"}, {"A.LMP.TMP", "not a draft"},
                              {"b.lmp", "bbbb"}, {"c.lmp", "cccc"},
                              {"d.lmp", "dddd"}, {odd_name, "oooo"}};

// One change of every kind that the file procedures make.
bool change_everything(const std::string& folder) {
    File patched(path_join(folder, "b.lmp"), FileMode::update);
    patched.seek(2);
    patched.write("BB");
    return write_whole_file(path_join(folder, "a.lmp"), "new a") && patched.close() &&
           write_whole_file(path_join(folder, "e.lmp"), "made") &&
           rename_file(path_join(folder, "c.lmp"), path_join(folder, "c.lmp.resize.tmp")) &&
           write_whole_file(path_join(folder, "c.lmp"), "new c") &&
           delete_file_checked(path_join(folder, "d.lmp")) &&
           write_whole_file(path_join(folder, odd_name), "new odd");
}

const FolderContent after = {{"a.lmp", "new a"},   {"A.LMP.TMP", "not a draft"}, {"b.lmp", "bbBB"},
                             {"c.lmp", "new c"},   {"c.lmp.resize.tmp", "cccc"}, {"e.lmp", "made"},
                             {odd_name, "new odd"}};

class FolderTransaction : public testing::Test {
protected:
    void SetUp() override {
        folder_ = scratch_path("game");
        makedir(folder_);
        put_folder_content(folder_, before);
    }
    std::string folder_;
};

// Named directly, or through a link to the folder, which is the caller's to choose.
TEST_F(FolderTransaction, IsUndoneOrKeptWhole) {
    const std::string link = scratch_path("linked");
    ASSERT_EQ(symlink(folder_.c_str(), link.c_str()), 0);
    for (const std::string& named : {folder_, link}) {
        SCOPED_TRACE(named);
        put_folder_content(folder_, before);
        ASSERT_TRUE(begin_folder_transaction(named));
        ASSERT_TRUE(change_everything(named));
        put_file(scratch_path("outside.txt"), "outside"); // not in the folder, so not kept
        EXPECT_TRUE(name_is_taken(path_join(folder_, journal_name)));
        roll_back_folder_transaction();
        EXPECT_EQ(folder_content(folder_), before);
        EXPECT_EQ(file_content(scratch_path("outside.txt")), "outside");

        ASSERT_TRUE(begin_folder_transaction(named));
        ASSERT_TRUE(change_everything(named));
        ASSERT_TRUE(commit_folder_transaction());
        EXPECT_EQ(folder_content(folder_), after);
        EXPECT_FALSE(folder_transaction_open());

        // Nothing changed, nothing written.
        ASSERT_TRUE(begin_folder_transaction(named));
        ASSERT_TRUE(commit_folder_transaction());
        EXPECT_EQ(folder_content(folder_), after);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// Killed at each change, the journal's own included, and then killed again at each change of undoing it: a
// start afterwards finds the folder as it was, or, once the commit has been written, as it became.
TEST_F(FolderTransaction, SurvivesAKillAtEveryChangeAndWhileItIsUndone) {
    auto* changes = static_cast<int*>(
        mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    static int kill_at = 0;
    static int* seen = nullptr;
    seen = changes;
    at_file_change = [] {
        if (++*seen == kill_at)
            raise(SIGKILL);
    };
    const auto killed_at = [&](int point, const std::function<void()>& work) {
        *changes = 0;
        kill_at = point;
        const pid_t child = fork();
        if (child == 0) {
            work();
            std::_Exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        kill_at = 0;
        return WIFSIGNALED(status);
    };
    const auto transaction = [&] {
        begin_folder_transaction(folder_);
        change_everything(folder_);
        commit_folder_transaction();
    };

    int points = 0;
    for (int point = 1; killed_at(point, transaction); ++point) {
        points = point;
        const FolderContent killed = folder_content(folder_);
        recover_folder(folder_);
        const FolderContent mended = folder_content(folder_);
        ASSERT_TRUE(mended == before || mended == after) << "killed at " << point;
        for (int again = 1;; ++again) {
            put_folder_content(folder_, killed);
            if (!killed_at(again, [&] { recover_folder(folder_); }))
                break;
            recover_folder(folder_);
            ASSERT_EQ(folder_content(folder_), mended) << "killed at " << point << ", then at " << again;
        }
        put_folder_content(folder_, before);
    }
    EXPECT_GT(points, 30);
    EXPECT_EQ(folder_content(folder_), after);
}

TEST_F(FolderTransaction, NeverWritesThroughALinkNorTakesAForeignJournal) {
    put_file(scratch_path("elsewhere.txt"), "theirs");
    ASSERT_EQ(symlink(scratch_path("elsewhere.txt").c_str(), path_join(folder_, "linked.lmp").c_str()), 0);
    ASSERT_EQ(symlink(scratch_path("nowhere.txt").c_str(), path_join(folder_, "dangling.lmp").c_str()), 0);
    EXPECT_TRUE(folder_shares_files(folder_));

    ASSERT_TRUE(begin_folder_transaction(folder_));
    EXPECT_FALSE(File(path_join(folder_, "linked.lmp"), FileMode::update));
    EXPECT_FALSE(File(path_join(folder_, "dangling.lmp"), FileMode::create));
    roll_back_folder_transaction();
    // Even without a transaction, a change never follows a link.
    EXPECT_FALSE(File(path_join(folder_, "dangling.lmp"), FileMode::update));
    EXPECT_EQ(file_content(scratch_path("elsewhere.txt")), "theirs");
    EXPECT_FALSE(name_is_taken(scratch_path("nowhere.txt")));

    put_file(path_join(folder_, journal_name), "the author's notes\n");
    EXPECT_EQ(recover_folder(folder_), Recovery::failed);
    EXPECT_EQ(file_content(path_join(folder_, journal_name)), "the author's notes\n");
    EXPECT_THAT(logged(), HasSubstr("is not a journal of this program"));
}

// A fault of the journal's flushes that strikes once, and is then gone.
std::optional<DiskFault> journal_fault;
bool fault_strikes_once = false;

void end_a_fault_that_struck() {
    if (fault_strikes_once && journal_fault && journal_fault->failures() > 0)
        journal_fault.reset();
}

const std::string commit_mark = "committed\n";

// Where the commit mark could not be cut away again, it may reach the disk yet or never, so the folder is
// left with its journal and every copy, which the next start follows whichever way the disk kept the mark.
TEST_F(FolderTransaction, WhoseCommitMarkFailsToReachTheDiskIsUndoneOrLeftWhole) {
    at_file_change = end_a_fault_that_struck;
    for (const bool once : {true, false}) {
        SCOPED_TRACE(once ? "once" : "for good");
        ASSERT_TRUE(begin_folder_transaction(folder_));
        ASSERT_TRUE(change_everything(folder_));
        fault_strikes_once = once;
        journal_fault.emplace(DiskFaultPlan{.call = FileCall::fsync, .path_part = std::string(journal_name)});
        EXPECT_FALSE(commit_folder_transaction());
        journal_fault.reset();
        EXPECT_FALSE(folder_transaction_open());
        if (once) {
            EXPECT_EQ(folder_content(folder_), before);
            EXPECT_EQ(recover_folder(folder_), Recovery::none);
            continue;
        }
        // Nothing else changes the folder, not even the file procedures that put it back below: the way that
        // deletes no file comes first.
        EXPECT_FALSE(write_whole_file(path_join(folder_, "b.lmp"), "later"));
        const FolderContent left = folder_content(folder_);
        std::string unmarked = left.at(std::string(journal_name));
        if (unmarked.ends_with(commit_mark))
            unmarked.resize(unmarked.size() - commit_mark.size());
        for (const auto& [mark, settled, recovery] : {std::tuple{commit_mark, after, Recovery::finished},
                                                      {std::string(), before, Recovery::rolled_back}}) {
            FolderContent on_disk = left;
            on_disk[std::string(journal_name)] = unmarked + mark;
            put_folder_content(folder_, on_disk);
            if (!mark.empty()) {
                // A mark that still cannot be flushed is not trusted.
                const DiskFault unflushed({.call = FileCall::fsync, .path_part = std::string(journal_name)});
                EXPECT_EQ(recover_folder(folder_), Recovery::failed);
                EXPECT_EQ(folder_content(folder_), on_disk);
            }
            EXPECT_EQ(recover_folder(folder_), recovery);
            EXPECT_EQ(folder_content(folder_), settled);
        }
    }
}

// A line that the full disk takes only half of is cut away, so that the next one is not written onto it: the
// journal that a kill leaves still reads, and every change rolls back.
TEST_F(FolderTransaction, CutsAwayAJournalLineThatWasWrittenInPart) {
    ASSERT_TRUE(begin_folder_transaction(folder_));
    ASSERT_TRUE(write_whole_file(path_join(folder_, "a.lmp"), "first a"));
    {
        const DiskFault full_disk(
            {.call = FileCall::write, .path_part = std::string(journal_name), .error = ENOSPC, .torn = true});
        EXPECT_FALSE(write_whole_file(path_join(folder_, "b.lmp"), "new b"));
        EXPECT_GT(full_disk.failures(), 0);
    }
    ASSERT_TRUE(change_everything(folder_));
    const FolderContent killed = folder_content(folder_);
    roll_back_folder_transaction();
    EXPECT_EQ(folder_content(folder_), before);
    put_folder_content(folder_, killed);
    EXPECT_EQ(recover_folder(folder_), Recovery::rolled_back);
    EXPECT_EQ(folder_content(folder_), before);
}

// Larger than any journal that this program writes, or zeros where its heading belongs, as some file systems
// leave after a crash: somebody else's, which is never read whole, nor copied with the folder.
TEST_F(FolderTransaction, LeavesAForeignJournalAloneHoweverLarge) {
    const std::string journal = path_join(folder_, journal_name);
    const std::string copy = scratch_path("copy");
    makedir(copy);
    for (const off_t size : {off_t{4096}, off_t{1} << 40}) {
        SCOPED_TRACE(size);
        put_file(journal, "");
        ASSERT_EQ(truncate(journal.c_str(), size), 0);
        EXPECT_EQ(recover_folder(folder_), Recovery::failed);
        EXPECT_THAT(take_log(), HasSubstr("is not a journal of this program"));
        struct stat status {};
        ASSERT_EQ(stat(journal.c_str(), &status), 0);
        EXPECT_EQ(status.st_size, size);
        EXPECT_TRUE(copy_folder_files(folder_, copy));
        EXPECT_EQ(folder_content(copy), before);
    }
}

// Once the copy of b.lmp is made, b.lmp becomes a link to a file outside the folder.
std::string swapping_folder;
bool swap_for_a_hard_link = false;
bool swapped = false;

void swap_b_for_a_link() {
    if (swapped || !name_is_taken(path_join(swapping_folder, "b.lmp.upgrade-backup")))
        return;
    swapped = true;
    const std::string outside = scratch_path("outside.txt");
    const std::string link = path_join(swapping_folder, "link.tmp");
    if ((swap_for_a_hard_link ? ::link(outside.c_str(), link.c_str())
                              : symlink(outside.c_str(), link.c_str())) != 0 ||
        std::rename(link.c_str(), path_join(swapping_folder, "b.lmp").c_str()) != 0)
        std::abort();
}

TEST_F(FolderTransaction, NeverWritesThroughAFileSwappedForALinkAfterItsCopy) {
    const std::string outside = scratch_path("outside.txt");
    put_file(outside, "theirs");
    swapping_folder = folder_;
    at_file_change = swap_b_for_a_link;
    for (const bool hard : {true, false}) {
        for (const FileMode mode : {FileMode::update, FileMode::create}) {
            SCOPED_TRACE(fmt::format("{} link, mode {}", hard ? "hard" : "symbolic", static_cast<int>(mode)));
            swap_for_a_hard_link = hard;
            swapped = false;
            ASSERT_TRUE(begin_folder_transaction(folder_));
            File file(path_join(folder_, "b.lmp"), mode);
            EXPECT_TRUE(swapped);
            EXPECT_FALSE(file);
            file.write("written");
            file.close();
            roll_back_folder_transaction();
            EXPECT_EQ(file_content(outside), "theirs");
            EXPECT_EQ(folder_content(folder_), before);
        }
    }
}

TEST(FreeNames, AreHeldByNothingOfAnyKind) {
    put_file("slot.unreadable1", "");
    makedir("slot.unreadable2");
    ASSERT_EQ(symlink("nowhere", "slot.unreadable3"), 0);
    EXPECT_EQ(path_filename(free_name_beside(scratch_path("slot"), ".unreadable")), "slot.unreadable4");
}

TEST(FolderLocks, AreHeldByOneRunAtATime) {
    makedir("game");
    FolderLock held = FolderLock::try_take("game");
    ASSERT_TRUE(held);
    EXPECT_TRUE(held.holds("game"));
    const pid_t child = fork();
    if (child == 0)
        std::_Exit(FolderLock::try_take("game") ? 1 : 0);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    held = FolderLock();
    EXPECT_TRUE(FolderLock::try_take("game"));
}

} // namespace
