// Copies of files that may be huge and mostly holes, and of folders that another run or program may be
// changing while they are copied.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Called between files and every megabyte of a long copy, so that the caller can answer its window. It may
// end the program.
using CopyPause = std::function<void()>;

// Copies the bytes of a file into a new one that takes the target's place, the holes as holes. It stops at
// the first read or write that fails, and at SIGTERM, SIGINT or SIGHUP; the target is then as it was, and
// errno tells why. Logs nothing.
bool copy_file_content(std::string_view source, std::string_view target, const CopyPause& pause = {});

// Called between passes of a folder's copy that found the folder changing, to give the other program the
// time asked for; the caller answers its window meanwhile. It may end the program.
using CopyWait = std::function<void(int milliseconds)>;

enum class CopyOutcome {
    copied,
    failed,
    stopped, // by a signal that asks the program to end
};

struct FolderCopy {
    CopyOutcome outcome;
    std::string problem; // of a failure, for the player: what could not be copied, and why
    int passes = 0;
    std::int64_t bytes_copied = 0; // over all the passes
};

// Copies the files of a folder, but for somebody else's journal (folder_transaction.h), as they stood at one
// moment, even while another program changes them. Each pass lists the folder, copies what changed, vanished
// or appeared since the copy was made, and lists it again; the copy is done once that listing finds every
// file as the copy holds it. Between passes it waits, longer each time, so that a folder that never stands
// still costs little more than its size. Unless it is copied, nothing of the copy is left in the target.
// There must be room for what a pass copies before a byte of it is written, where the target's file system
// can tell. Without a wait, it sleeps.
FolderCopy copy_folder_snapshot(std::string_view source, std::string_view target, const CopyPause& pause = {},
                                const CopyWait& wait = {});
