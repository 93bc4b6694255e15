// An advisory lock on a folder, which one run holds at a time. The system lets go of it when the run ends in
// any way, a kill included.
#pragma once

#include <string_view>

enum class LockOutcome {
    taken,
    held_elsewhere, // another run holds the folder
    failed,         // the folder cannot be opened, or its file system gives no locks; error() says why
};

class FolderLock {
public:
    FolderLock() = default;

    // Never waits.
    static FolderLock try_take(std::string_view folder);

    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    explicit operator bool() const { return descriptor_ >= 0; }
    LockOutcome outcome() const { return outcome_; }
    // The errno of a lock that failed.
    int error() const { return error_; }

    // Whether the path still names the locked folder, and not one that has taken its place.
    bool holds(std::string_view folder) const;

private:
    FolderLock(LockOutcome outcome, int error) : outcome_(outcome), error_(error) {}

    int descriptor_ = -1;
    LockOutcome outcome_ = LockOutcome::failed;
    int error_ = 0;
};
