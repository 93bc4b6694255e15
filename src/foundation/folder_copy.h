// Copies of files that may be huge and mostly holes, and of folders that another run may be changing while
// they are copied.
#pragma once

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

enum class CopyOutcome {
    copied,
    changed, // the folder changed meanwhile, a file vanishing included: the copy would be no one state of it
    failed,
    stopped, // by a signal that asks the program to end
};

struct FolderCopy {
    CopyOutcome outcome;
    std::string problem; // of a failure, for the player: what could not be copied, and why
};

// Copies the files of a folder, but for somebody else's journal (folder_transaction.h), and checks that none
// of them changed, vanished or appeared meanwhile. Unless it is copied, nothing of the copy is left in the
// target. There must be room for the whole copy before a byte is written, where the target's file system can
// tell.
FolderCopy copy_folder_snapshot(std::string_view source, std::string_view target,
                                const CopyPause& pause = {});
