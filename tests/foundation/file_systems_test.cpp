#include "foundation/file_systems.h"
#include "foundation/files.h"
#include "support/disk_faults.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(FileSystems, ThatOtherMachinesMaySeeAreToldByTheirNumber) {
    makedir("game");
    EXPECT_EQ(network_file_system("game"), "");
    constexpr long ext4 = 0xEF53, tmpfs = 0x01021994;
    const std::pair<long, std::string_view> cases[] = {
        {0x6969, "NFS"},      {0x517B, "SMB"},     {0xFE534D42, "SMB"},
        {0xFF534D42, "CIFS"}, {-0xACB2BE, "CIFS"}, // the same number, widened with its sign
        {0x65735546, "FUSE"}, {ext4, ""},          {tmpfs, ""},
    };
    for (const auto& [type, name] : cases) {
        const DiskFault answer({.call = FileCall::statfs, .path_part = "game", .file_system_type = type});
        EXPECT_EQ(network_file_system("game"), name) << type;
    }
    const DiskFault failing({.call = FileCall::statfs, .path_part = "game", .error = EIO});
    EXPECT_EQ(network_file_system("game"), std::nullopt);
    EXPECT_EQ(errno, EIO);
}

// Network and FUSE file systems may refuse a rename that refuses to replace. A file is then moved through a
// second name, which a taken name refuses; where the file system cannot make one either, nothing changes.
TEST(FileSystems, WithoutRefusingRenamesMoveAFileByASecondNameOrNotAtAll) {
    const DiskFault no_refusing_rename({.call = FileCall::rename_noreplace, .error = EINVAL});
    put_file("slot", "older");
    EXPECT_TRUE(rename_file_unless_taken("slot", "slot.aside"));
    EXPECT_TRUE(file_content("slot").empty() && file_content("slot.aside") == "older");

    put_file("slot", "newer");
    EXPECT_FALSE(rename_file_unless_taken("slot", "slot.aside"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_TRUE(file_content("slot") == "newer" && file_content("slot.aside") == "older");
    {
        const DiskFault no_links({.call = FileCall::link, .error = EPERM});
        EXPECT_FALSE(rename_file_unless_taken("slot", "slot.other"));
        EXPECT_EQ(errno, EPERM);
        EXPECT_TRUE(file_content("slot") == "newer" && !name_is_taken("slot.other"));
    }
    {
        // Nor where the second name is made but the old one cannot be let go.
        const DiskFault stuck({.call = FileCall::rename, .path_part = ".moving"});
        EXPECT_FALSE(rename_file_unless_taken("slot", "slot.other"));
        EXPECT_EQ(errno, EIO);
        EXPECT_THAT(find_files(".", "*"), testing::ElementsAre("slot", "slot.aside"));
    }

    // A file put in the old name's place while the move stalls stays there, or, where it cannot be put back,
    // under another name.
    for (const bool put_back : {true, false}) {
        SCOPED_TRACE(put_back ? "put back" : "not put back");
        put_file("slot", "newer");
        for (const char* name : {"slot.aside", "slot.other"})
            std::remove(name);
        const pid_t mover = fork();
        if (mover == 0) {
            const DiskFault stalled({.call = FileCall::rename, .path_part = ".moving", .delay_us = 300'000});
            std::optional<DiskFault> no_link_back;
            if (!put_back)
                no_link_back.emplace(DiskFaultPlan{.call = FileCall::link, .path_part = ".moving"});
            std::_Exit(rename_file_unless_taken("slot", "slot.aside") ? EXIT_SUCCESS : EXIT_FAILURE);
        }
        while (!name_is_taken("slot.aside"))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        put_file("newest", "newest");
        ASSERT_EQ(std::rename("newest", "slot"), 0);
        int status = 0;
        ASSERT_EQ(waitpid(mover, &status, 0), mover);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS);
        EXPECT_EQ(file_content("slot.aside"), "newer");
        const std::vector<std::string> names = find_files(".", "*");
        ASSERT_EQ(names.size(), 2U) << testing::PrintToString(names);
        // The held name sorts before the one aside.
        EXPECT_EQ(file_content(names[0]), "newest") << names[0];
        EXPECT_EQ(names[0] == "slot", put_back) << names[0];
        std::remove(names[0].c_str());
    }
}

} // namespace
