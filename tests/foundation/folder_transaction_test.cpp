#include "foundation/binary_file.h"
#include "foundation/files.h"
#include "foundation/folder_lock.h"
#include "foundation/folder_transaction.h"
#include "foundation/paths.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <csignal>
#include <map>

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A name may hold any byte but "/" and NUL, the journal's own separators among them.
const std::string odd_name = "odd\tname\n\\t.lmp";

const FolderContent before = {
    {"a.lmp", "aaaa"}, {"b.lmp", "bbbb"}, {"c.lmp", "cccc"}, {"d.lmp", "dddd"}, {odd_name, "oooo"}};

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

const FolderContent after = {{"a.lmp", "new a"},           {"b.lmp", "bbBB"}, {"c.lmp", "new c"},
                             {"c.lmp.resize.tmp", "cccc"}, {"e.lmp", "made"}, {odd_name, "new odd"}};

class FolderTransaction : public testing::Test {
protected:
    void SetUp() override {
        folder_ = scratch_path("game");
        makedir(folder_);
        put_folder_content(folder_, before);
    }
    std::string folder_;
};

TEST_F(FolderTransaction, IsUndoneOrKeptWhole) {
    ASSERT_TRUE(begin_folder_transaction(folder_));
    ASSERT_TRUE(change_everything(folder_));
    put_file(scratch_path("outside.txt"), "outside"); // not in the folder, so not kept
    EXPECT_TRUE(name_is_taken(path_join(folder_, journal_name)));
    roll_back_folder_transaction();
    EXPECT_EQ(folder_content(folder_), before);
    EXPECT_EQ(file_content(scratch_path("outside.txt")), "outside");

    ASSERT_TRUE(begin_folder_transaction(folder_));
    ASSERT_TRUE(change_everything(folder_));
    ASSERT_TRUE(commit_folder_transaction());
    EXPECT_EQ(folder_content(folder_), after);
    EXPECT_FALSE(folder_transaction_open());

    // Nothing changed, nothing written.
    ASSERT_TRUE(begin_folder_transaction(folder_));
    ASSERT_TRUE(commit_folder_transaction());
    EXPECT_EQ(folder_content(folder_), after);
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
