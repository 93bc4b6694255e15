#include "foundation/file_systems.h"
#include "foundation/files.h"
#include "support/disk_faults.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>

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

} // namespace
