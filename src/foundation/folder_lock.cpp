/*
 * Locks a folder through flock() on a descriptor of the folder itself, so no lock file is made;
 * the lock lasts while that descriptor stays open, and moves hand it from object to object.
 */
#include "foundation/folder_lock.h"

#include "foundation/files.h"

#include <cerrno>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

FolderLock FolderLock::try_take(std::string_view folder) {
    const std::string path = resolve_path(folder);
    const int descriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return {LockOutcome::failed, errno};
    int result = 0;
    do
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first, since close() may overwrite errno.
        const int reason = errno;
        close(descriptor);
        return {reason == EWOULDBLOCK ? LockOutcome::held_elsewhere : LockOutcome::failed, reason};
    }
    FolderLock lock(LockOutcome::taken, 0);
    lock.descriptor_ = descriptor;
    return lock;
}

FolderLock::~FolderLock() {
    if (descriptor_ >= 0)
        close(descriptor_);
}

// The source is left with -1, so its destructor cannot close the descriptor and drop the lock.
FolderLock::FolderLock(FolderLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), outcome_(other.outcome_), error_(other.error_) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0)
            close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        outcome_ = other.outcome_;
        error_ = other.error_;
    }
    return *this;
}

// Compares device and inode, which the open descriptor keeps from being reused. lstat() does not
// follow a link, so one put in the folder's place does not match.
bool FolderLock::holds(std::string_view folder) const {
    struct stat locked {};
    struct stat named {};
    return descriptor_ >= 0 && fstat(descriptor_, &locked) == 0 &&
           lstat(resolve_path(folder).c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
           locked.st_ino == named.st_ino;
}
