/*
 * Asks the kernel about the file system under a folder: statfs gives a type number to look up in a
 * table of network file systems, and a trial fsync shows whether the folder can be flushed.
 */
#include "foundation/file_systems.h"

#include "foundation/files.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

// As statfs reports them.
constexpr std::array<std::pair<std::uint32_t, std::string_view>, 5> network_file_systems = {{
    {0x6969, "NFS"},
    {0x517B, "SMB"},
    {0xFE534D42, "SMB"}, // SMB2 and later
    {0xFF534D42, "CIFS"},
    {0x65735546, "FUSE"},
}};

} // namespace

std::optional<std::string_view> network_file_system(std::string_view folder) {
    struct statfs answer {};
    if (statfs(resolve_path(folder).c_str(), &answer) != 0)
        return std::nullopt;
    // A 32-bit number, which some systems widen with its sign.
    const auto type = static_cast<std::uint32_t>(answer.f_type);
    for (const auto& [number, name] : network_file_systems)
        if (number == type)
            return name;
    // A type that is not in the table counts as local, unlike a failed statfs, which gives
    // nullopt.
    return "";
}

bool folder_can_be_flushed(std::string_view folder) {
    const int descriptor = open(resolve_path(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool flushed = fsync(descriptor) == 0;
    // close() may overwrite errno, so the value from fsync is put back after it.
    const int reason = errno;
    close(descriptor);
    errno = reason;
    return flushed;
}
