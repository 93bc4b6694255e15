#include "foundation/temp_folder.h"

#include "foundation/clock.h"
#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/folder_lock.h"
#include "foundation/folder_transaction.h"
#include "foundation/numbers.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/program_end.h"
#include "foundation/random.h"
#include "foundation/run_signs.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int highest_suffix = 1000;
constexpr int names_to_try = 100;
constexpr std::string_view product_word = "veldtarn";
constexpr std::size_t date_digits = 14;

// Held from the folder's making to the end of the run, so that other runs know that it is in use.
FolderLock temp_folder_lock;

std::string fresh_name(double fraction) {
    const CalendarTime now = local_time();
    return fmt::format("{}{:04}{:02}{:02}{:02}{:02}{:02}.{}.tmp/", product_word, now.year, now.month, now.day,
                       now.hour, now.minute, now.second, round_to_int(fraction * highest_suffix));
}

bool all_digits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "veldtarn", 14 digits, ".", up to four digits, ".tmp".
bool is_temp_folder_name(std::string_view name) {
    if (!name.starts_with(product_word) || !name.ends_with(".tmp"))
        return false;
    name.remove_prefix(product_word.size());
    name.remove_suffix(4);
    const std::size_t dot = name.find('.');
    return dot == date_digits && all_digits(name.substr(0, dot)) && name.size() - dot - 1 <= 4 &&
           all_digits(name.substr(dot + 1));
}

// Deletes what lies below a folder, entering no link, and then the folder itself.
bool remove_tree_at(int parent, const char* name) {
    const int descriptor = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(fdopendir(descriptor), closedir);
    if (!listing) {
        close(descriptor);
        return false;
    }
    bool removed = true;
    while (const dirent* entry = readdir(listing.get())) {
        const std::string_view child = entry->d_name;
        if (child == "." || child == "..")
            continue;
        struct stat status {};
        if (fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        announce_file_change();
        if (S_ISDIR(status.st_mode))
            removed &= remove_tree_at(descriptor, entry->d_name);
        else
            removed &= unlinkat(descriptor, entry->d_name, 0) == 0;
    }
    announce_file_change();
    return unlinkat(parent, name, AT_REMOVEDIR) == 0 && removed;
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
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size < ssize(text))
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
Making make_own_folder(const std::string& folder) {
    if (!make_private_folder(folder))
        return errno == EEXIST ? Making::name_taken : Making::failed;
    FolderLock lock = FolderLock::try_take(folder);
    if (lock && lock.holds(folder)) {
        temp_folder_lock = std::move(lock);
        return Making::made;
    }
    if (lock || lock.outcome() == LockOutcome::held_elsewhere || lock.error() == ENOENT)
        return Making::name_taken;
    if (write_whole_file(path_join(folder, run_sign_file), run_sign_text())) {
        debug_note("{} cannot be locked ({}); a file in it names this run instead", folder,
                   std::strerror(lock.error()));
        return Making::made;
    }
    // Unguarded, it could be taken for abandoned while in use.
    announce_file_change();
    rmdir(folder.c_str());
    return Making::failed;
}

} // namespace

std::string temp_folder_name() {
    const std::string candidates[] = {environment_value("TEMP"), environment_value("TMP"),
                                      environment_value("TMPDIR"), "/tmp", program_folder()};
    for (const std::string& candidate : candidates) {
        if (!folder_is_writable(candidate))
            continue;
        const std::string parent = resolve_path(path_make_absolute(candidate));
        remove_abandoned_temp_folders(parent);
        // The game's generator gives the first name, and one of our own any other, so that the names that
        // other runs hold never change a game's luck.
        RandomGenerator retries{static_cast<std::uint64_t>(getpid())};
        for (int attempt = 0; attempt < names_to_try; ++attempt) {
            const double fraction = attempt == 0 ? random_fraction() : retries.fraction();
            std::string folder = path_join(parent, fresh_name(fraction));
            const Making making = make_own_folder(folder);
            if (making == Making::made)
                return folder;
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
