// Faults of the disk, made at will. The program's own calls of a few system procedures pass through here
// (the standard library's, such as those behind stdio, do not): while a DiskFault lives, a call of its kind
// on a path that holds its text fails as a disk, a network file system or a file system without locks makes
// it fail, or is as slow as a slow disk. A forked child inherits the faults that live when it is made.
#pragma once

#include <cerrno>
#include <string>

enum class FileCall {
    write, // a write after `calls_to_pass` writes; with `torn`, the first failing one writes half and then
           // fails
    fsync,
    flock,
    statfs,  // answers with `file_system_type` in place of the true one, or fails when that is 0
    statvfs, // answers with `free_bytes` of room in place of the true figure
    pread,   // with `delay_us`, takes so long and then goes through: a slow disk
    // These three match a path that either of their two paths holds, and take `delay_us` as pread does.
    rename_noreplace, // renameat2() with RENAME_NOREPLACE, which EINVAL refuses where a file system cannot
    rename,           // rename()
    link,             // link() and linkat()
    exclusive_create, // an open that makes a file only where the name is free; `error` EEXIST: somebody
                      // else has just taken the name
};

struct DiskFaultPlan {
    FileCall call;
    std::string path_part; // "" for every path; for descriptors, the path that the descriptor was opened by
    int error = EIO;
    int calls_to_pass = 0;
    bool torn = false;
    long file_system_type = 0;
    long long free_bytes = 0;
    int delay_us = 0;
    int most_failures = 0; // after this many failures the calls go through again; 0 for never
};

class DiskFault {
public:
    explicit DiskFault(DiskFaultPlan plan);
    ~DiskFault();
    DiskFault(const DiskFault&) = delete;
    DiskFault& operator=(const DiskFault&) = delete;

    // How many calls this fault has made fail (or, for a file system type, answered).
    int failures() const;

private:
    int slot_;
};

// File system types as statfs reports them.
namespace file_system_type {
inline constexpr long nfs = 0x6969;
inline constexpr long smb2 = 0xFE534D42;
inline constexpr long fuse = 0x65735546;
} // namespace file_system_type
