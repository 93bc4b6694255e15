#include "foundation/temp_folder.h"

#include "foundation/clock.h"
#include "foundation/debug_log.h"
#include "foundation/descriptor.h"
#include "foundation/files.h"
#include "foundation/folder_lock.h"
#include "foundation/folder_transaction.h"
#include "foundation/numbers.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/program_end.h"
#include "foundation/random.h"
#include "foundation/run_signs.h"
#include "foundation/strings.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr int highest_suffix = 1000;
constexpr int names_to_try = 100;
constexpr std::string_view product_word = "veldtarn";
constexpr std::size_t date_digits = 14;
constexpr std::size_t suffix_digits = 4; // those of highest_suffix
constexpr std::string_view folder_extension = ".tmp";

// Held from the folder's making to the end of the run, so that other runs know that it is in use.
FolderLock temp_folder_lock;

// This run's folder, held open from its making to its removal. What the run deletes there is found through
// these, never by its path: in a TEMP that others may write to, another user can rename the folder and put
// a link to this user's files, or a folder of their own, under its name.
struct OwnFolder {
    Descriptor parent;
    Descriptor folder;
    std::string name;
    std::string path; // for messages
};

OwnFolder own_folder;

constexpr int open_folder_flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::string fresh_name(double fraction) {
    const CalendarTime now = local_time();
    return fmt::format("{}{:04}{:02}{:02}{:02}{:02}{:02}.{}{}", product_word, now.year, now.month, now.day,
                       now.hour, now.minute, now.second, round_to_int(fraction * highest_suffix),
                       folder_extension);
}

bool all_digits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "veldtarn", 14 digits, ".", up to four digits, ".tmp".
bool is_temp_folder_name(std::string_view name) {
    if (!name.starts_with(product_word) || !name.ends_with(folder_extension))
        return false;
    name.remove_prefix(product_word.size());
    name.remove_suffix(folder_extension.size());
    const std::size_t dot = name.find('.');
    return dot == date_digits && all_digits(name.substr(0, dot)) && name.size() - dot - 1 <= suffix_digits &&
           all_digits(name.substr(dot + 1));
}

// Calls `visit` with the name and the status (of a link, not of what it leads to) of every entry of an open
// folder but "." and "..". False when the folder cannot be listed.
bool for_each_entry_at(int folder, auto visit) {
    const int descriptor = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(fdopendir(descriptor), closedir);
    if (!listing) {
        close(descriptor);
        return false;
    }
    while (const dirent* entry = readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        struct stat status {};
        if (name != "." && name != ".." && fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
            visit(entry->d_name, status);
    }
    return true;
}

bool remove_tree_at(int parent, const char* name);

// Deletes what lies below an open folder, entering no link.
bool empty_tree_at(int folder) {
    bool removed = true;
    const bool listed = for_each_entry_at(folder, [&](const char* name, const struct stat& status) {
        announce_file_change();
        if (S_ISDIR(status.st_mode))
            removed &= remove_tree_at(folder, name);
        else
            removed &= unlinkat(folder, name, 0) == 0;
    });
    return listed && removed;
}

// Deletes what lies below a folder, entering no link, and then the folder itself.
bool remove_tree_at(int parent, const char* name) {
    const Descriptor folder(openat(parent, name, open_folder_flags));
    if (!folder)
        return false;
    const bool emptied = empty_tree_at(folder.get());
    announce_file_change();
    return unlinkat(parent, name, AT_REMOVEDIR) == 0 && emptied;
}

// Deletes every entry of an open folder but its folders and the one kept, and logs what cannot be deleted.
void delete_files_at(int folder, const std::string& path, std::string_view kept) {
    for_each_entry_at(folder, [&](const char* name, const struct stat& status) {
        if (S_ISDIR(status.st_mode) || name == kept)
            return;
        announce_file_change();
        if (unlinkat(folder, name, 0) != 0)
            debug("Could not remove({}): {}", path_join(path, name), errno_text());
    });
}

// Whether the folder's name in its parent still leads to the folder itself, not to a link or another
// folder that has taken its place.
bool still_named(const OwnFolder& own) {
    struct stat held {};
    struct stat named {};
    return fstat(own.folder.get(), &held) == 0 &&
           fstatat(own.parent.get(), own.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The folder that this run has just made, unless another has taken its name already.
std::optional<OwnFolder> hold_made_folder(const std::string& parent, const std::string& name) {
    OwnFolder own{.parent = Descriptor(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
                  .name = name,
                  .path = path_join(parent, name)};
    if (!own.parent)
        return std::nullopt;
    own.folder = Descriptor(openat(own.parent.get(), name.c_str(), open_folder_flags));
    struct stat status {};
    if (!own.folder || fstat(own.folder.get(), &status) != 0 || status.st_uid != geteuid() ||
        !still_named(own))
        return std::nullopt;
    return own;
}

// Entering no link, and reading no more than a sign can hold.
RunSign read_run_sign(const std::string& folder) {
    const std::string path = path_join(folder, run_sign_file);
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT ? RunSign::none : RunSign::unknown;
    std::array<char, longest_run_sign> text{};
    struct stat status {};
    ssize_t length = -1;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= ssize(text))
        length = read(descriptor, text.data(), text.size());
    close(descriptor);
    if (length != status.st_size)
        return RunSign::unknown;
    return judge_run_sign(std::string_view(text.data(), static_cast<std::size_t>(length)));
}

// Nobody holds the folder's lock and nothing says that its run goes on. Where locks fail, only a sign
// naming a process of this host that is gone tells that the run has ended.
bool run_has_ended(const std::string& folder, const FolderLock& lock) {
    if (lock.outcome() == LockOutcome::held_elsewhere || (lock && !lock.holds(folder)))
        return false;
    const RunSign sign = read_run_sign(folder);
    return sign == RunSign::gone || (lock && sign == RunSign::none);
}

// A run that was killed leaves its folder behind.
void remove_abandoned_temp_folders(const std::string& parent) {
    for (const std::string& name : find_files(parent, "*.tmp", Listing::folders)) {
        const std::string folder = path_join(parent, name);
        struct stat status {};
        if (!is_temp_folder_name(name) || lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
            status.st_uid != geteuid())
            continue;
        // Held, where locks work, while the folder goes, so that no other run takes it meanwhile.
        const FolderLock lock = FolderLock::try_take(folder);
        if (!run_has_ended(folder, lock))
            continue;
        const int parent_descriptor = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parent_descriptor < 0)
            continue;
        if (remove_tree_at(parent_descriptor, name.c_str()))
            debug_note("Removed {}, which a run that has ended left behind", folder);
        close(parent_descriptor);
    }
}

enum class Making {
    made,
    name_taken, // try another name
    failed,     // try another place
};

// The lock is taken at once. A folder that some other run took for abandoned in between is given up; one on
// a file system without locks is guarded by a sign that names this run.
Making make_own_folder(const std::string& parent, const std::string& name) {
    const std::string folder = path_join(parent, name);
    if (!make_private_folder(folder))
        return errno == EEXIST ? Making::name_taken : Making::failed;
    std::optional<OwnFolder> own = hold_made_folder(parent, name);
    if (!own)
        return Making::name_taken;
    FolderLock lock = FolderLock::try_take(folder);
    if (lock && lock.holds(folder)) {
        temp_folder_lock = std::move(lock);
        own_folder = std::move(*own);
        return Making::made;
    }
    if (lock || lock.outcome() == LockOutcome::held_elsewhere || lock.error() == ENOENT)
        return Making::name_taken;
    if (write_whole_file(path_join(folder, run_sign_file), run_sign_text())) {
        debug_note("{} cannot be locked ({}); a file in it names this run instead", folder,
                   std::strerror(lock.error()));
        own_folder = std::move(*own);
        return Making::made;
    }
    // Unguarded, it could be taken for abandoned while in use.
    announce_file_change();
    rmdir(folder.c_str());
    return Making::failed;
}

constexpr uid_t root_user = 0;

// The folder's own path, through no link, so that the run never goes through a name that it has not
// examined.
std::optional<std::string> real_path(const std::string& folder) {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr), std::free);
    if (!real)
        return std::nullopt;
    return std::string(real.get());
}

// Where each user has a group of her own, of her name and with nobody else in it, as many systems give
// and many umasks let write, that group may write to a folder that stays private.
bool is_own_group(gid_t group) {
    const passwd* user = getpwuid(geteuid());
    const struct group* entry = getgrgid(group);
    if (!user || !entry || user->pw_gid != group || std::string_view(entry->gr_name) != user->pw_name)
        return false;
    for (char* const* member = entry->gr_mem; *member; ++member)
        if (std::string_view(*member) != user->pw_name)
            return false;
    return true;
}

// Where a folder has an access list, its group's bits are the most that the users and groups named there
// may do, whoever they are.
bool has_access_list(const std::string& folder) {
    return lgetxattr(folder.c_str(), "system.posix_acl_access", nullptr, 0) > 0;
}

// What a small file of the system holds, which tells no size beforehand; "" when it cannot be read.
std::string system_text(const char* file) {
    constexpr std::size_t longest = 4096;
    const Descriptor in(open(file, O_RDONLY | O_CLOEXEC));
    std::string text(longest, '\0');
    std::size_t length = 0;
    for (ssize_t count = 1; in && count > 0 && length < longest; length += static_cast<std::size_t>(count))
        if ((count = read(in.get(), text.data() + length, longest - length)) < 0)
            return "";
    text.resize(length);
    return text;
}

// In a user namespace, as sandboxes give, the owners that it does not map show as the overflow user. They lie
// outside the sandbox, where the system's folders belong to root, and no process inside can act as them.
bool is_owner_outside_this_namespace(uid_t owner) {
    const std::string overflow = system_text("/proc/sys/kernel/overflowuid");
    if (overflow != std::to_string(owner) + '\n')
        return false;
    for (const std::string& line : split_string(system_text("/proc/self/uid_map"), '\n')) {
        unsigned long long inside = 0;
        unsigned long long outside = 0;
        unsigned long long count = 0;
        if (std::sscanf(line.c_str(), "%llu %llu %llu", &inside, &outside, &count) == 3 && owner >= inside &&
            owner - inside < count)
            return false;
    }
    return true;
}

// Why another user could rename what the folder holds, or put something of hers under its names: she may
// write to it and it is not sticky, or it is hers (root can do anything anyway). A parent that lets her do
// so is as bad, since moving a parent moves the run's folder along. Nothing when nobody can.
std::optional<std::string> why_others_may_replace_names(std::string folder) {
    for (;;) {
        const std::string shown = folder.empty() ? "/" : folder;
        struct stat status {};
        if (lstat(shown.c_str(), &status) != 0)
            return fmt::format("{} cannot be examined ({})", shown, errno_text());
        const bool others_write =
            (status.st_mode & S_IWOTH) != 0 ||
            ((status.st_mode & S_IWGRP) != 0 && (!is_own_group(status.st_gid) || has_access_list(shown)));
        if (others_write && (status.st_mode & S_ISVTX) == 0)
            return fmt::format("other users may write to {}, which is not sticky", shown);
        if (status.st_uid != geteuid() && status.st_uid != root_user &&
            !is_owner_outside_this_namespace(status.st_uid))
            return fmt::format("{} belongs to another user", shown);
        if (folder.empty())
            return std::nullopt;
        folder.erase(folder.rfind('/'));
    }
}

// The candidate's own path, when this run's folder may go there. The run's working files are opened by name
// all over the program, so no name on their way may be one that another user can replace.
std::optional<std::string> usable_parent(const std::string& candidate) {
    if (candidate.empty())
        return std::nullopt;
    std::optional<std::string> parent = real_path(resolve_path(path_make_absolute(candidate)));
    if (!parent)
        return std::nullopt;
    if (const std::optional<std::string> reason = why_others_may_replace_names(*parent)) {
        debug("Temporary files do not go into {}: {}, and another user could then put files of her "
              "own in place of this run's",
              candidate, *reason);
        return std::nullopt;
    }
    // A game's "archinym.lmp" has no say here: anyone may leave one in a shared folder.
    if (!folder_takes_new_files(*parent))
        return std::nullopt;
    return parent;
}

} // namespace

std::string temp_folder_name() {
    const std::string candidates[] = {environment_value("TEMP"), environment_value("TMP"),
                                      environment_value("TMPDIR"), "/tmp", program_folder()};
    for (const std::string& candidate : candidates) {
        const std::optional<std::string> usable = usable_parent(candidate);
        if (!usable)
            continue;
        const std::string& parent = *usable;
        remove_abandoned_temp_folders(parent);
        // The game's generator gives the first name, and one of our own any other, so that the names that
        // other runs hold never change a game's luck.
        RandomGenerator retries{static_cast<std::uint64_t>(getpid())};
        for (int attempt = 0; attempt < names_to_try; ++attempt) {
            const double fraction = attempt == 0 ? random_fraction() : retries.fraction();
            const std::string name = fresh_name(fraction);
            const Making making = make_own_folder(parent, name);
            if (making == Making::made)
                return path_join(parent, name) + '/';
            if (making == Making::failed)
                break;
        }
    }
    fatal_error("Unable to find any writable temp dir");
    return "";
}

bool make_private_folder(const std::string& folder) {
    announce_file_change();
    return mkdir(folder.c_str(), S_IRWXU) == 0;
}

void delete_temp_files(std::string_view subfolder) {
    if (!own_folder.folder)
        return;
    if (subfolder.empty()) {
        // Until the folder itself goes, other runs must still see that it is in use.
        delete_files_at(own_folder.folder.get(), own_folder.path, run_sign_file);
        return;
    }
    const std::string name(subfolder);
    if (const Descriptor inner(openat(own_folder.folder.get(), name.c_str(), open_folder_flags)); inner)
        delete_files_at(inner.get(), path_join(own_folder.path, name), {});
}

void remove_temp_folder() {
    if (!own_folder.folder)
        return;
    const int folder = own_folder.folder.get();
    for_each_entry_at(folder, [&](const char* name, const struct stat& status) {
        announce_file_change();
        const bool is_folder = S_ISDIR(status.st_mode);
        if (is_folder ? !remove_tree_at(folder, name) : unlinkat(folder, name, 0) != 0)
            debug("Could not {}({}): {}", is_folder ? "rmdir" : "remove", path_join(own_folder.path, name),
                  errno_text());
    });
    announce_file_change();
    if (!still_named(own_folder))
        debug("{} was moved or replaced by another program: what this run made in it is deleted, but the "
              "folder itself cannot be found",
              own_folder.path);
    else if (unlinkat(own_folder.parent.get(), own_folder.name.c_str(), AT_REMOVEDIR) != 0)
        debug("Could not rmdir({}): {}", own_folder.path, errno_text());
    own_folder = {};
    temp_folder_lock = {};
}
