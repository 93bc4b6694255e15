#include "foundation/files.h"

#include "foundation/binary_file.h"
#include "foundation/debug_log.h"
#include "foundation/drafts.h"
#include "foundation/folder_copy.h"
#include "foundation/folder_transaction.h"
#include "foundation/numbers.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/random.h"
#include "foundation/strings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t new_file_mode = 0666;
constexpr mode_t new_folder_mode = 0777;
constexpr int probe_name_choices = 100'000;
// Taken names are leftovers of killed runs, which are cleared away, or names that somebody holds on purpose,
// which no name after the first can be.
constexpr int probe_names_to_try = 100;
constexpr std::string_view probe_prefix = "__testwrite_";
constexpr std::string_view probe_suffix = ".tmp";

// Calls `visit` with every name in a folder but "." and "..".
void for_each_name(const std::string& folder, auto visit) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
    if (!listing)
        return;
    while (const dirent* entry = readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            visit(name);
    }
}

bool is_taken(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

// All zeros for a path that names nothing.
struct stat status_of(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return {};
    return status;
}

// Of several names that differ only in case, the first in sorted order wins, so the choice is repeatable.
std::string spelling_on_disk(const std::string& folder, std::string_view name) {
    if (name.empty() || is_taken(folder + std::string(name)))
        return std::string(name);
    std::string best;
    for_each_name(folder.empty() ? "." : folder, [&](std::string_view candidate) {
        if (equal_ignoring_case(candidate, name) && (best.empty() || candidate < best))
            best = candidate;
    });
    return best.empty() ? std::string(name) : best;
}

bool mask_matches(std::string_view name, std::string_view mask) {
    if (mask.empty())
        return name.empty();
    if (mask[0] == '*')
        return mask_matches(name, mask.substr(1)) || (!name.empty() && mask_matches(name.substr(1), mask));
    return !name.empty() && (mask[0] == '?' || mask[0] == name[0]) &&
           mask_matches(name.substr(1), mask.substr(1));
}

} // namespace

std::string resolve_path(std::string_view path) {
    if (std::string exact(path); is_taken(exact))
        return exact;
    std::string resolved;
    for (const std::string& component : split_string(path, '/'))
        resolved += spelling_on_disk(resolved, component) + '/';
    resolved.pop_back();
    return resolved;
}

bool file_can_read(std::string_view file) {
    const std::string path = resolve_path(file);
    return S_ISREG(status_of(path).st_mode) && access(path.c_str(), R_OK) == 0;
}

bool file_exists(std::string_view file) {
    return file_can_read(file);
}

bool file_can_write(std::string_view file) {
    return static_cast<bool>(File(file, FileMode::update));
}

bool folder_exists(std::string_view path) {
    return S_ISDIR(status_of(resolve_path(path)).st_mode);
}

bool name_is_taken(std::string_view path) {
    return is_taken(resolve_path(path));
}

std::string free_name_beside(std::string_view file, std::string_view word) {
    for (int number = 1;; ++number)
        if (std::string name = fmt::format("{}{}{}", file, word, number); !name_is_taken(name))
            return name;
}

bool folder_shares_files(std::string_view folder) {
    const std::string path = resolve_path(folder);
    bool shares = false;
    for_each_name(path, [&](std::string_view name) {
        struct stat status {};
        if (lstat(path_join(path, name).c_str(), &status) == 0)
            shares |= S_ISLNK(status.st_mode) || (S_ISREG(status.st_mode) && status.st_nlink > 1);
    });
    return shares;
}

void remove_leftover_probes(std::string_view folder) {
    for (const std::string& name : find_files(folder, fmt::format("{}*{}", probe_prefix, probe_suffix)))
        if (const std::string probe = path_join(folder, name); file_size(probe) == 0)
            delete_file_checked(probe);
}

bool folder_takes_new_files(std::string_view folder) {
    if (!folder_exists(folder))
        return false;
    const std::string prefix = path_join(resolve_path(folder), probe_prefix);
    // The first name has a generator of its own, so that the state of the disk never changes a game's luck.
    RandomGenerator generator{static_cast<std::uint64_t>(getpid())};
    for (int attempt = 0; attempt < probe_names_to_try; ++attempt) {
        // Anyone who can write to a shared folder can take every name; a start must not spin for ever then.
        if (attempt > 0 && termination_requested())
            return false;
        const std::string probe =
            attempt == 0 ? fmt::format("{}{}{}", prefix, generator.next() % probe_name_choices, probe_suffix)
                         : unforeseeable_name(prefix, probe_suffix);
        if (!before_file_change(probe))
            return false;
        const int descriptor =
            open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, new_file_mode);
        if (descriptor >= 0) {
            close(descriptor);
            delete_file_checked(probe);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool folder_is_writable(std::string_view folder) {
    if (!folder_exists(folder))
        return false;
    const std::string marker = path_join(folder, "archinym.lmp");
    if (file_exists(marker) && !file_can_write(marker))
        return false;
    return folder_takes_new_files(folder);
}

std::int64_t file_size(std::string_view file) {
    return status_of(resolve_path(file)).st_size;
}

std::string filesize_text(std::string_view file) {
    constexpr double kilo = 1024;
    if (!file_exists(file))
        return "N/A";
    auto size = static_cast<double>(file_size(file));
    if (size <= kilo)
        return fmt::format("{} B", size);

    const bool megabytes = size > kilo * kilo;
    if (megabytes)
        size = round_half_even(size / kilo);
    const std::int64_t tenths = round_to_int64(size / (kilo / 10));
    const std::string decimal = tenths < 1000 ? fmt::format(".{}", tenths % 10) : "";
    return fmt::format("{}{} {}", tenths / 10, decimal, megabytes ? "MB" : "KB");
}

std::vector<std::string> find_files(std::string_view folder, std::string_view mask, Listing listing,
                                    bool include_hidden) {
    const std::string path = resolve_path(folder);
    const std::string lower_mask = mask.empty() || mask == "*.*" ? "*" : to_lower(mask);
    std::vector<std::string> names;
    for_each_name(path, [&](std::string_view name) {
        if ((name.starts_with('.') && !include_hidden) || !mask_matches(to_lower(name), lower_mask))
            return;
        const mode_t mode = status_of(path_join(path, name)).st_mode;
        if (listing == Listing::files ? S_ISREG(mode) : S_ISDIR(mode))
            names.emplace_back(name);
    });
    std::ranges::sort(names);
    return names;
}

std::optional<std::string> read_whole_file(std::string_view file, std::int64_t limit) {
    File source(file, FileMode::read);
    if (!source)
        return std::nullopt;
    const std::int64_t size = source.size();
    if (size > limit) {
        debug("{} is damaged: {} bytes, where no more than {} are expected", file, size, limit);
        return std::nullopt;
    }
    std::string content(size, '\0');
    if (source.read(content.data(), content.size()) != content.size())
        return std::nullopt;
    return content;
}

bool rewrite_file(std::string_view file, const std::function<bool(File&)>& write, FileLife life) {
    const std::string target = resolve_path(file);
    if (life == FileLife::lasting)
        remove_abandoned_drafts(target);
    Draft draft(target);
    if (!draft)
        return false;
    if (write(draft.file()) && draft.replace(target, life))
        return true;
    draft.discard();
    return false;
}

bool write_whole_file(std::string_view file, std::string_view content, FileLife life) {
    // Each start rewrites a few lumps of the game; those of a game that needs no upgrade stay as they were.
    if (file_size(file) == size_of(content) && read_whole_file(file, size_of(content)) == content)
        return true;
    const bool written = rewrite_file(
        file,
        [content](File& out) {
            out.write(content);
            return true;
        },
        life);
    if (!written)
        debug("Could not write({}): {}", file, errno_text());
    return written;
}

bool copy_file_writable(std::string_view source, std::string_view target) {
    if (!copy_file_content(source, target)) {
        debug("Could not copy({}, {}): {}", source, target, errno_text());
        return false;
    }
    clear_readonly_attr(target);
    return true;
}

// Stops at the first failure, whose reason errno_text() then gives.
bool copy_folder_files(std::string_view source, std::string_view target, bool include_hidden) {
    for (const std::string& name : find_files(source, "*.*", Listing::files, include_hidden))
        if (const std::string file = path_join(source, name);
            !is_foreign_journal(file) && !copy_file_writable(file, path_join(target, name)))
            return false;
    return true;
}

bool makedir(std::string_view folder) {
    if (folder_exists(folder)) {
        debug_note("makedir: {} already exists", folder);
        return true;
    }
    announce_file_change();
    if (mkdir(resolve_path(folder).c_str(), new_folder_mode) == 0)
        return true;
    const std::string reason = errno_text();
    if (folder_exists(folder)) // Another program made it just now.
        return true;
    debug("Could not mkdir({}): {}", folder, reason);
    return false;
}

bool makedir_with_parents(std::string_view folder) {
    if (folder_exists(folder))
        return true;
    const std::string parent = path_without_filename(path_without_separator(folder));
    return (parent.empty() || makedir_with_parents(parent)) && makedir(folder);
}

bool delete_file_checked(std::string_view file) {
    const std::string path = resolve_path(file);
    if (!is_taken(path) || folder_exists(path) || (before_file_change(path) && unlink(path.c_str()) == 0))
        return true;
    debug("Could not remove({}): {}", file, errno_text());
    return false;
}

void kill_folder(std::string_view folder) {
    for (const std::string& name : find_files(folder, "*.*", Listing::files, true))
        delete_file_checked(path_join(folder, name));
    announce_file_change();
    if (rmdir(resolve_path(folder).c_str()) != 0)
        debug("Could not rmdir({}): {}", folder, errno_text());
}

bool rename_file(std::string_view source, std::string_view target) {
    const std::string from = resolve_path(source);
    const std::string to = resolve_path(target);
    return before_file_change(from) && before_file_change(to) && std::rename(from.c_str(), to.c_str()) == 0;
}

namespace {

bool same_file(const std::string& one, const std::string& other) {
    struct stat first {};
    struct stat second {};
    return lstat(one.c_str(), &first) == 0 && lstat(other.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// For file systems that cannot rename without replacing: a link under the new name refuses a name that is
// taken, however long anything takes. The old name is then taken over under a name that only this run
// uses, so that the file that goes is the one that was linked and never one that took its place meanwhile.
bool link_then_unlink(const std::string& from, const std::string& to) {
    const std::string held = unforeseeable_name(from + ".", ".moving");
    if (!before_file_change(held) || link(from.c_str(), to.c_str()) != 0)
        return false;
    if (std::rename(from.c_str(), held.c_str()) != 0) {
        // Where the old name no longer leads to the file, somebody else has moved it on, or put another in
        // its place: either way it has only the new name now.
        const int reason = errno;
        if (reason == ENOENT || !same_file(from, to))
            return true;
        // A move that fails changes nothing.
        unlink(to.c_str());
        errno = reason;
        return false;
    }
    // A file put in the old name's place since is put back, unless a later one has taken the name again,
    // as it would have replaced this one anyway. One that cannot be put back stays under the held name.
    if (same_file(held, to) || link(held.c_str(), from.c_str()) == 0 || errno == EEXIST)
        unlink(held.c_str());
    return true;
}

} // namespace

bool rename_file_unless_taken(std::string_view source, std::string_view target) {
    const std::string from = resolve_path(source);
    const std::string to = resolve_path(target);
    if (!before_file_change(from) || !before_file_change(to))
        return false;
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    return link_then_unlink(from, to);
}

void touch_file(std::string_view file) {
    File(file, FileMode::update).close();
}
