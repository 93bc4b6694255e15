// The copy of a folder that changes while it is copied: each pass copies again only what changed under the
// last, and the passes wait longer each time.
#include "foundation/files.h"
#include "foundation/folder_copy.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

using testing::ElementsAre;

namespace {

constexpr int megabyte = 1 << 20;

struct Waits {
    std::vector<int> milliseconds;
    CopyWait wait() {
        return [this](int duration) { milliseconds.push_back(duration); };
    }
};

// While the first pass copies the big file, a file that it copied vanishes, one that it has yet to copy is
// written anew, one appears, and so does one whose name differs from the big one's only in case.
TEST(FolderCopies, CopyAgainOnlyWhatChangedUnderThem) {
    const std::string big(4 * megabyte, 'b');
    put_folder_content(scratch_path("game"), {{"a.tmp", "draft"}, {"big.dat", big}, {"notes.txt", "first"}});
    ASSERT_TRUE(makedir(scratch_path("copy")));
    int pauses = 0;
    const auto change = [&] {
        constexpr int in_the_big_file = 3;
        if (++pauses != in_the_big_file)
            return;
        ASSERT_EQ(unlink(scratch_path("game/a.tmp").c_str()), 0);
        put_file(scratch_path("game/notes.txt"), "second");
        put_file(scratch_path("game/new.txt"), "new");
        put_file(scratch_path("game/BIG.DAT"), "other");
    };
    Waits waits;
    const FolderCopy copy =
        copy_folder_snapshot(scratch_path("game"), scratch_path("copy"), change, waits.wait());
    EXPECT_EQ(copy.outcome, CopyOutcome::copied);
    EXPECT_TRUE(folder_content(scratch_path("copy")) == folder_content(scratch_path("game")));
    EXPECT_EQ(copy.passes, 2);
    EXPECT_THAT(waits.milliseconds, ElementsAre(50));
    const std::int64_t copied_again = std::string("second").size() + std::string("new").size() + 5;
    EXPECT_EQ(copy.bytes_copied, std::int64_t{5} + big.size() + copied_again);
}

// A folder that changes in every pass is waited for, doubling the pause up to a few seconds, and the file
// that keeps changing is all that is copied again.
TEST(FolderCopies, WaitLongerEachTimeTheFolderChangesAgain) {
    const std::string big(2 * megabyte, 'b');
    put_folder_content(scratch_path("game"), {{"big.dat", big}, {"notes.txt", "n"}});
    ASSERT_TRUE(makedir(scratch_path("copy")));
    Waits waits;
    constexpr int changing_passes = 9;
    std::string notes = "n";
    // Before each file that a pass copies, so the notes change under every pass until the last.
    const auto autosave = [&] {
        if (waits.milliseconds.size() < changing_passes)
            put_file(scratch_path("game/notes.txt"), notes += 'n');
    };
    const FolderCopy copy =
        copy_folder_snapshot(scratch_path("game"), scratch_path("copy"), autosave, waits.wait());
    EXPECT_EQ(copy.outcome, CopyOutcome::copied);
    EXPECT_TRUE(folder_content(scratch_path("copy")) == folder_content(scratch_path("game")));
    EXPECT_EQ(copy.passes, changing_passes + 1);
    EXPECT_THAT(waits.milliseconds, ElementsAre(50, 100, 200, 400, 800, 1600, 3200, 3200, 3200));
    EXPECT_EQ(copy.bytes_copied, static_cast<std::int64_t>(big.size() + notes.size()));
}

// Where the file that never stands still is the large one, changing while each pass copies it and during
// every pause, the copy soon stops copying it in vain: once that has cost three times the first pass, a pass
// waits for the folder to stand still for a whole pause. What is written stays within a few times the
// folder's size, and the copy is made once the other program stops.
TEST(FolderCopies, CopyALargeFileThatNeverStandsStillOnlyAFewTimes) {
    std::string big(2 * megabyte, 'b');
    put_folder_content(scratch_path("game"), {{"big.dat", big}, {"notes.txt", "n"}});
    ASSERT_TRUE(makedir(scratch_path("copy")));
    constexpr std::size_t changing_pauses = 20;
    std::vector<int> waits;
    const auto changing = [&] { return waits.size() < changing_pauses; };
    const auto change = [&] { put_file(scratch_path("game/big.dat"), big += 'b'); };
    // A pass pauses before the big file and again a megabyte into it: the change lands in the middle.
    constexpr int in_the_big_file = 2;
    std::size_t pass = 0;
    int pauses = 0;
    const auto autosave = [&] {
        if (std::exchange(pass, waits.size()) != waits.size())
            pauses = 0;
        if (++pauses == in_the_big_file && changing())
            change();
    };
    const CopyWait wait = [&](int milliseconds) {
        waits.push_back(milliseconds);
        if (changing())
            change();
    };
    const FolderCopy copy = copy_folder_snapshot(scratch_path("game"), scratch_path("copy"), autosave, wait);
    EXPECT_EQ(copy.outcome, CopyOutcome::copied);
    EXPECT_TRUE(folder_content(scratch_path("copy")) == folder_content(scratch_path("game")));
    EXPECT_EQ(waits.size(), changing_pauses);
    constexpr std::int64_t copies_at_most = 5;
    EXPECT_LE(copy.bytes_copied, copies_at_most * static_cast<std::int64_t>(big.size()));
    EXPECT_LE(copy.passes, copies_at_most);
}

} // namespace
