#include "foundation/folder_copy.h"

#include "foundation/binary_file.h"
#include "foundation/clock.h"
#include "foundation/descriptor.h"
#include "foundation/files.h"
#include "foundation/folder_transaction.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

constexpr std::size_t chunk_size = std::size_t{64} << 10;
constexpr std::int64_t bytes_between_pauses = std::int64_t{1} << 20;

// The unit of st_blocks, whatever the file system's own block.
constexpr std::int64_t stat_block_size = 512;

// Never blocks, even on a pipe that has been put in a file's place.
Descriptor open_for_copying(const std::string& path) {
    return Descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
}

// One copy, from its first byte to its last.
struct CopyRun {
    const CopyPause& pause;
    std::int64_t since_pause = 0;
    std::int64_t copied = 0; // bytes of data, over every file
    int error = 0;           // of the read or write that failed
    bool stopped = false;
};

bool fail(CopyRun& run, int error) {
    run.error = error;
    return false;
}

// False once the program has been asked to end.
bool take_pause(CopyRun& run) {
    run.since_pause = 0;
    if (run.pause)
        run.pause();
    if (!termination_requested())
        return true;
    run.stopped = true;
    return fail(run, EINTR);
}

bool copy_extent(int source, std::int64_t from, std::int64_t to, File& out, CopyRun& run) {
    std::array<char, chunk_size> chunk;
    while (from < to) {
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(to - from, chunk.size()));
        const ssize_t count = pread(source, chunk.data(), wanted, from);
        if (count < 0 && errno == EINTR)
            continue;
        // A file that ends before its size said has changed under the copy.
        if (count <= 0)
            return fail(run, count == 0 ? ENODATA : errno);
        out.seek(from);
        out.write(chunk.data(), static_cast<std::size_t>(count));
        if (out.write_failed())
            return fail(run, errno);
        from += count;
        run.since_pause += count;
        run.copied += count;
        if (run.since_pause >= bytes_between_pauses && !take_pause(run))
            return false;
    }
    return true;
}

// A hole is skipped, and reads as zeros in the copy as in the source. A file system that cannot tell where
// the holes lie has none.
bool copy_data(int source, std::int64_t size, File& out, CopyRun& run) {
    for (std::int64_t offset = 0; offset < size;) {
        off_t data = lseek(source, offset, SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            break;
        if (data < 0)
            data = offset;
        off_t hole = lseek(source, data, SEEK_HOLE);
        if (hole < 0 || hole > size)
            hole = size;
        if (data >= size || !copy_extent(source, data, hole, out, run))
            break;
        offset = hole;
    }
    if (run.error != 0)
        return false;
    pad_file_to_size(out, size);
    return !out.write_failed() || fail(run, errno);
}

bool copy_open_file(int source, std::int64_t size, std::string_view target, CopyRun& run) {
    const bool copied = rewrite_file(target, [&](File& out) { return copy_data(source, size, out, run); });
    if (!copied && run.error == 0)
        run.error = errno;
    return copied;
}

// What tells whether a file changed. The change time moves with every write and rename, but the inode
// tells a file that took another's name even within one tick of that clock.
struct FileState {
    std::string name;
    struct stat status {};
};

bool same_status(const struct stat& x, const struct stat& y) {
    return x.st_dev == y.st_dev && x.st_ino == y.st_ino && x.st_size == y.st_size &&
           x.st_ctim.tv_sec == y.st_ctim.tv_sec && x.st_ctim.tv_nsec == y.st_ctim.tv_nsec;
}

bool same_state(const FileState& a, const FileState& b) {
    return a.name == b.name && same_status(a.status, b.status);
}

// A name that vanishes between the listing and its look has all zeros.
std::vector<FileState> folder_state(const std::string& folder) {
    std::vector<FileState> files;
    for (std::string& name : find_files(folder, "*.*", Listing::files)) {
        FileState file{.name = std::move(name)};
        if (stat(path_join(folder, file.name).c_str(), &file.status) != 0)
            file.status = {};
        files.push_back(std::move(file));
    }
    return files;
}

bool folder_unchanged(const std::string& folder, const std::vector<FileState>& before) {
    const std::vector<FileState> after = folder_state(folder);
    return std::ranges::equal(before, after, same_state);
}

// With one decimal above a kilobyte, as the player reads it.
std::string size_text(std::int64_t bytes) {
    constexpr std::array<std::string_view, 4> units{"KB", "MB", "GB", "TB"};
    constexpr double step = 1024;
    if (bytes < step)
        return fmt::format("{} B", bytes);
    auto size = static_cast<double>(bytes);
    std::size_t unit = 0;
    for (size /= step; size >= step && unit + 1 < units.size(); size /= step)
        ++unit;
    return fmt::format("{:.1f} {}", size, units[unit]);
}

// A copy keeps the holes, so it needs the blocks that the files have, not their sizes. The problem, or "".
std::string room_problem(const std::vector<FileState>& files, const std::string& target) {
    if (files.empty())
        return "";
    std::int64_t needed = 0;
    for (const FileState& file : files)
        needed += static_cast<std::int64_t>(file.status.st_blocks) * stat_block_size;
    struct statvfs room {};
    if (statvfs(resolve_path(target).c_str(), &room) != 0)
        return ""; // It cannot tell; the copy finds out.
    const auto available =
        static_cast<std::int64_t>(room.f_bavail) * static_cast<std::int64_t>(room.f_frsize);
    if (needed <= available)
        return "";
    errno = ENOSPC;
    return fmt::format("the copy needs {} there, and only {} is free", size_text(needed),
                       size_text(available));
}

enum class Piece { copied, changed, failed };

// The file must still be the one that was listed; `opened` is the state of the file that was copied. A name
// new to the copy is held first, as the folder spells it: names are found whatever their case, and a name
// that differs from another file's only in case would otherwise take that file's place.
Piece copy_listed_file(const std::string& folder, const FileState& listed, const std::string& target,
                       bool new_name, CopyRun& run, struct stat& opened) {
    const Descriptor source = open_for_copying(path_join(folder, listed.name));
    if (!source && errno == ENOENT)
        return Piece::changed;
    if (!source || fstat(source.get(), &opened) != 0) {
        run.error = errno;
        return Piece::failed;
    }
    if (opened.st_dev != listed.status.st_dev || opened.st_ino != listed.status.st_ino ||
        opened.st_size != listed.status.st_size)
        return Piece::changed;
    if (new_name && !File::open_exact(target, FileMode::fresh).close()) {
        run.error = errno;
        return Piece::failed;
    }
    if (copy_open_file(source.get(), opened.st_size, target, run))
        return Piece::copied;
    delete_file_checked(target);
    return Piece::failed;
}

// What the copy holds of one name of the folder: the state of the file that it was copied from. A journal of
// somebody else's is left out of the copy, but must stand still all the same.
struct KeptFile {
    struct stat source {};
    bool copied = false;
};

// A copy made over passes, each of which copies again only what changed since the last.
struct SnapshotCopy {
    std::string folder;
    std::string target;
    CopyRun run;
    std::map<std::string, KeptFile> kept;
};

void forget(SnapshotCopy& copy, const std::string& name) {
    const auto kept = copy.kept.find(name);
    if (kept == copy.kept.end())
        return;
    if (kept->second.copied)
        delete_file_checked(path_join(copy.target, name));
    copy.kept.erase(kept);
}

void forget_all(SnapshotCopy& copy) {
    while (!copy.kept.empty())
        forget(copy, copy.kept.begin()->first);
}

// Whether the copy holds the file as it is listed.
bool holds(const SnapshotCopy& copy, const FileState& file) {
    const auto kept = copy.kept.find(file.name);
    return kept != copy.kept.end() && same_status(kept->second.source, file.status);
}

// Whether the copy holds every file of the listing as it is listed, and nothing else: then it is the folder
// as it stood while that listing was made, since a file whose state is the same before and after has not
// changed in between.
bool copy_is_current(const SnapshotCopy& copy, const std::vector<FileState>& listing) {
    return listing.size() == copy.kept.size() &&
           std::ranges::all_of(listing, [&](const FileState& file) { return holds(copy, file); });
}

enum class Pass { still, changed, failed, stopped };

Pass fail_pass(CopyRun& run, FolderCopy& result, const std::string& name) {
    result.problem = fmt::format("{}: {}", name, std::strerror(run.error));
    return run.stopped ? Pass::stopped : Pass::failed;
}

Pass copy_changes(SnapshotCopy& copy, FolderCopy& result) {
    const std::vector<FileState> listing = folder_state(copy.folder);
    std::vector<std::string> vanished;
    for (const auto& kept : copy.kept)
        if (!std::ranges::any_of(listing, [&](const FileState& file) { return file.name == kept.first; }))
            vanished.push_back(kept.first);
    for (const std::string& name : vanished)
        forget(copy, name);

    std::vector<FileState> changes;
    std::ranges::copy_if(listing, std::back_inserter(changes),
                         [&](const FileState& file) { return !holds(copy, file); });
    if (std::string problem = room_problem(changes, copy.target); !problem.empty()) {
        copy.run.error = errno;
        result.problem = std::move(problem);
        return Pass::failed;
    }
    for (const FileState& file : changes) {
        if (!take_pause(copy.run))
            return Pass::stopped;
        if (is_foreign_journal(path_join(copy.folder, file.name))) {
            forget(copy, file.name);
            copy.kept[file.name] = {.source = file.status, .copied = false};
            continue;
        }
        const auto kept = copy.kept.find(file.name);
        const bool new_name = kept == copy.kept.end() || !kept->second.copied;
        struct stat opened {};
        const Piece piece = copy_listed_file(copy.folder, file, path_join(copy.target, file.name), new_name,
                                             copy.run, opened);
        if (piece == Piece::copied) {
            copy.kept[file.name] = {.source = opened, .copied = true};
        } else if (piece == Piece::failed) {
            copy.kept.erase(file.name); // the copy of it is gone
            // A read that failed may have met a file that was being replaced.
            if (copy.run.stopped || folder_unchanged(copy.folder, listing))
                return fail_pass(copy.run, result, file.name);
            copy.run.error = 0;
        }
    }
    return copy_is_current(copy, folder_state(copy.folder)) ? Pass::still : Pass::changed;
}

// Doubling from a frame, the pause gives the other program ever more time, so that what keeps changing is
// copied again only now and then; yet a folder that stops changing is copied a few seconds after at most.
constexpr int first_wait_ms = 50;
constexpr int longest_wait_ms = 3200;

// Once the passes have written three times what the first one did, as when a large file never stands still, a
// pass is made only after the folder has stood still for a whole pause: what is written then stays within a
// few times the folder's size, however long the other program goes on.
constexpr int copies_before_waiting_for_stillness = 3;

// False when the program has been asked to end meanwhile.
bool wait_for(int milliseconds, const CopyWait& wait) {
    if (wait)
        wait(milliseconds);
    else
        sleep_milliseconds(milliseconds);
    return !termination_requested();
}

// Waits before the next pass, longer each time, and after much was copied in vain, until the folder has stood
// still for a whole pause. False when the program has been asked to end meanwhile.
bool wait_before_next_pass(const std::string& folder, bool copied_much, int& wait_ms, const CopyWait& wait) {
    for (;;) {
        const std::vector<FileState> before = copied_much ? folder_state(folder) : std::vector<FileState>();
        if (!wait_for(wait_ms, wait))
            return false;
        wait_ms = std::min(2 * wait_ms, longest_wait_ms);
        if (!copied_much || folder_unchanged(folder, before))
            return true;
    }
}

} // namespace

bool copy_file_content(std::string_view source, std::string_view target, const CopyPause& pause) {
    CopyRun run{.pause = pause};
    const Descriptor in = open_for_copying(resolve_path(source));
    struct stat status {};
    if (!in || fstat(in.get(), &status) != 0)
        return false;
    if (!S_ISREG(status.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (copy_open_file(in.get(), status.st_size, target, run))
        return true;
    errno = run.error;
    return false;
}

FolderCopy copy_folder_snapshot(std::string_view source, std::string_view target, const CopyPause& pause,
                                const CopyWait& wait) {
    SnapshotCopy copy{.folder = resolve_path(source), .target = std::string(target), .run = {.pause = pause}};
    FolderCopy result{.outcome = CopyOutcome::copied};
    std::int64_t first_pass_bytes = 0;
    int wait_ms = first_wait_ms;
    for (;;) {
        ++result.passes;
        Pass pass = copy_changes(copy, result);
        if (result.passes == 1)
            first_pass_bytes = copy.run.copied;
        if (pass == Pass::changed) {
            const bool copied_much = copy.run.copied > copies_before_waiting_for_stillness * first_pass_bytes;
            if (wait_before_next_pass(copy.folder, copied_much, wait_ms, wait))
                continue;
            copy.run.error = EINTR;
            pass = Pass::stopped;
        }
        if (pass != Pass::still) {
            result.outcome = pass == Pass::stopped ? CopyOutcome::stopped : CopyOutcome::failed;
            forget_all(copy);
        }
        break;
    }
    result.bytes_copied = copy.run.copied;
    errno = copy.run.error;
    return result;
}
