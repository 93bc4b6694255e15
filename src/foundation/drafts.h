// Drafts: new files beside a target, which take its place once they are whole. Runs that share a folder may
// hold the same process id and host, as runs in containers do, or be unable to see each other's processes, so
// neither tells them apart: a draft's name holds a random part besides the run's mark, and the run holds a
// lock on the draft from its making to its end. Another run removes a draft only when it can take that lock,
// which is when the draft's run has ended.
#pragma once

#include "foundation/binary_file.h"
#include "foundation/files.h"

#include <string>
#include <string_view>

class Draft {
public:
    Draft() = default;

    // Makes a new file beside the target, under a name that nothing held. Tests false when none could be
    // made, and errno says why; name() is then the last name tried.
    explicit Draft(std::string_view target);

    // Deletes the draft, unless it has taken its place or is kept.
    ~Draft();
    Draft(Draft&& other) noexcept;
    Draft& operator=(Draft&& other) noexcept;
    Draft(const Draft&) = delete;
    Draft& operator=(const Draft&) = delete;

    explicit operator bool() const { return static_cast<bool>(file_); }
    const std::string& name() const { return name_; }

    // What is written to the draft. It may be moved out for a while, but must be back before the draft ends.
    File& file() { return file_; }

    // Once every byte has arrived, the draft becomes the target in one step. A lasting file is flushed to the
    // disk first and its folder after, so that even after a power cut the target is either its old or its new
    // self, whole. After a failure errno says why, and the draft is still there.
    bool replace(std::string_view target, FileLife life);

    // The same for a working file, but fails with EEXIST where the target is taken, which it never replaces.
    bool take_name_unless_taken(std::string_view target);

    // Closes the draft and leaves it on the disk, for the user to rescue. Being no longer locked, it goes
    // with the next cleaning of the target's drafts.
    void keep();

    // Deletes the draft now, if its name still leads to it. Keeps errno.
    void discard();

private:
    bool still_named();
    bool ready_to_take_place(FileLife life);

    File file_;
    std::string name_;
};

// Deletes the drafts of the target whose runs have ended: those that can be locked. The drafts of runs that
// go on, of runs whose state cannot be told, and any file on a file system without locks, stay: nothing
// reads them.
void remove_abandoned_drafts(std::string_view target);

// A name that no other run, of any process id, host or user, can hold or foresee: the prefix (a path), the
// run's mark, a random part and the suffix.
std::string unforeseeable_name(std::string_view prefix, std::string_view suffix);
