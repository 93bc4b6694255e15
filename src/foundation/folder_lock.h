// An advisory lock on a folder, which one run holds at a time. The system lets go of it when the run ends in
// any way, a kill included.
#pragma once

#include <string_view>

class FolderLock {
public:
    FolderLock() = default;

    // Waits while another run holds the folder. Empty when the folder cannot be opened.
    static FolderLock wait_for(std::string_view folder);

    // Empty when another run holds the folder.
    static FolderLock try_take(std::string_view folder);

    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    explicit operator bool() const { return descriptor_ >= 0; }

    // Whether the path still names the locked folder, and not one that has taken its place.
    bool holds(std::string_view folder) const;

private:
    explicit FolderLock(int descriptor) : descriptor_(descriptor) {}
    static FolderLock take(std::string_view folder, int operation);

    int descriptor_ = -1;
};
