// What the file system that holds a folder can promise: whether its locks reach every run that sees the
// folder, and whether it can make the names in the folder durable.
#pragma once

#include <optional>
#include <string_view>

// The name of the file system that holds the folder when other machines may see the folder too, out of reach
// of this machine's locks: "NFS", "SMB", "CIFS" or "FUSE" (which may pass the folder on to a network). "" for
// a local file system; nothing when the system cannot say, and errno then tells why.
std::optional<std::string_view> network_file_system(std::string_view folder);

// Whether the folder itself can be flushed to the disk, which makes its renames and deletions durable. Some
// network and FUSE file systems refuse it. When it cannot, errno tells why.
bool folder_can_be_flushed(std::string_view folder);
