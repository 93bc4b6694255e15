#include "foundation/drafts.h"

#include "foundation/folder_transaction.h"
#include "foundation/paths.h"
#include "foundation/run_signs.h"

#include <fmt/core.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view draft_suffix = ".tmp";
constexpr char mark_separator = '-';
constexpr std::size_t random_digits = 16;
constexpr std::size_t host_tag_digits = 8;
// A taken name is somebody's file, never to be deleted; another random name is free all but certainly.
constexpr int draft_names_to_try = 8;

// From the system's unpredictable source, never from the game's generator, whose sequence the disk must not
// change, nor from anything seeded by the process id, which is 1 in every container.
std::uint64_t random_part() {
    std::uint64_t value = 0;
    for (std::size_t got = 0; got < sizeof value;) {
        const ssize_t count = getrandom(reinterpret_cast<char*>(&value) + got, sizeof value - got, 0);
        if (count > 0)
            got += static_cast<std::size_t>(count);
        else if (errno != EINTR)
            break; // The exclusive making of the name still keeps one run from another's file.
    }
    return value;
}

bool names_file(const std::string& path, const FileIdentity& identity) {
    struct stat named {};
    return lstat(path.c_str(), &named) == 0 && named.st_dev == identity.device &&
           named.st_ino == identity.inode;
}

bool all_of_digits(std::string_view text, std::size_t length, bool hexadecimal) {
    return text.size() == length && std::ranges::all_of(text, [hexadecimal](char c) {
               return (c >= '0' && c <= '9') || (hexadecimal && c >= 'a' && c <= 'f');
           });
}

// "pid-host-random", as drafts are named now. Drafts named by older versions hold no random part, and their
// runs cannot be told for certain.
bool is_draft_mark(std::string_view mark) {
    const std::size_t first = mark.find(mark_separator);
    if (first == std::string_view::npos || first == 0)
        return false;
    const std::string_view rest = mark.substr(first + 1);
    return all_of_digits(mark.substr(0, first), first, false) &&
           rest.size() == host_tag_digits + 1 + random_digits && rest[host_tag_digits] == mark_separator &&
           all_of_digits(rest.substr(0, host_tag_digits), host_tag_digits, true) &&
           all_of_digits(rest.substr(host_tag_digits + 1), random_digits, true);
}

// Linux gives no process an id above 4194304.
constexpr std::size_t longest_process_id_digits = 7;
// ".", the longest mark there is and the suffix.
constexpr std::size_t longest_draft_ending =
    1 + longest_process_id_digits + 1 + host_tag_digits + 1 + random_digits + draft_suffix.size();

bool continues_a_character(char byte) {
    constexpr unsigned char continuation_mask = 0xc0;
    constexpr unsigned char continuation = 0x80;
    return (static_cast<unsigned char>(byte) & continuation_mask) == continuation;
}

// The target's path and "."; a name too long to leave room for the mark is cut short, before a whole
// character, so that a target whose name is as long as names can be has drafts too. The cut is the same in
// every run, so that each finds the drafts that the others left.
std::string draft_prefix(const std::string& target) {
    const std::size_t name_length = path_filename(target).size();
    if (name_length + longest_draft_ending <= NAME_MAX)
        return target + '.';
    const std::size_t name_start = target.size() - name_length;
    std::size_t length = NAME_MAX - longest_draft_ending;
    while (length > 0 && continues_a_character(target[name_start + length]))
        --length;
    return target.substr(0, name_start + length) + '.';
}

// A file system that gives no locks gives them to nobody, so a draft there is never taken for abandoned.
bool locks_unavailable(int error) {
    return error != EWOULDBLOCK && error != EAGAIN;
}

// Some file systems cannot flush a folder. The target is whole either way, so that is no failure.
void flush_folder_of(const std::string& file) {
    const std::string folder = path_without_filename(path_make_absolute(file)) + '/';
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    announce_file_change();
    fsync(descriptor);
    close(descriptor);
}

} // namespace

std::string unforeseeable_name(std::string_view prefix, std::string_view suffix) {
    return fmt::format("{}{}{}{:016x}{}", prefix, run_mark(), mark_separator, random_part(), suffix);
}

Draft::Draft(std::string_view target) {
    const std::string prefix = draft_prefix(resolve_path(target));
    for (int attempt = 0; attempt < draft_names_to_try; ++attempt) {
        name_ = unforeseeable_name(prefix, draft_suffix);
        File made = File::open_exact(name_, FileMode::fresh);
        if (!made) {
            if (errno == EEXIST)
                continue;
            return;
        }
        // Between the making and the lock, a run that cleans the target's drafts may take the new file for
        // abandoned: it then holds the lock, and deletes the file.
        if (!made.try_lock() && !locks_unavailable(errno))
            continue;
        if (names_file(name_, made.identity())) {
            file_ = std::move(made);
            return;
        }
    }
    errno = EEXIST;
}

Draft::~Draft() {
    discard();
}

Draft::Draft(Draft&& other) noexcept : file_(std::move(other.file_)), name_(std::move(other.name_)) {}

Draft& Draft::operator=(Draft&& other) noexcept {
    if (this != &other) {
        discard();
        file_ = std::move(other.file_);
        name_ = std::move(other.name_);
    }
    return *this;
}

bool Draft::still_named() {
    if (names_file(name_, file_.identity()))
        return true;
    errno = ENOENT;
    return false;
}

bool Draft::ready_to_take_place(FileLife life) {
    if (!file_) {
        errno = EBADF;
        return false;
    }
    return (life == FileLife::lasting ? file_.flush_to_disk() : file_.flush()) && still_named();
}

bool Draft::replace(std::string_view target, FileLife life) {
    const std::string to = resolve_path(target);
    if (!ready_to_take_place(life) || !before_file_change(name_) || !before_file_change(to) ||
        std::rename(name_.c_str(), to.c_str()) != 0)
        return false;
    // The file has held the lock until it took its place, and the draft's name no longer leads to it.
    if (life == FileLife::lasting)
        flush_folder_of(to);
    keep();
    return true;
}

bool Draft::take_name_unless_taken(std::string_view target) {
    if (!ready_to_take_place(FileLife::working) || !rename_file_unless_taken(name_, target))
        return false;
    keep();
    return true;
}

void Draft::keep() {
    file_.close();
    name_.clear();
}

void Draft::discard() {
    if (!file_)
        return;
    const int reason = errno;
    if (still_named() && before_file_change(name_))
        unlink(name_.c_str());
    file_.close();
    name_.clear();
    errno = reason;
}

void remove_abandoned_drafts(std::string_view target) {
    const std::string resolved = resolve_path(target);
    const std::string folder = path_without_filename(resolved);
    const std::string prefix = path_filename(draft_prefix(resolved));
    // An empty folder name lists nothing, and a target's folder is empty when it is the current one.
    for (const std::string& name :
         find_files(folder.empty() ? "." : folder, prefix + "*" + std::string(draft_suffix), Listing::files,
                    /*include_hidden=*/true)) {
        // The mask ignores case, and the drafts of "a" must not be taken for those of "A".
        if (!name.starts_with(prefix) || !name.ends_with(draft_suffix) ||
            !is_draft_mark(std::string_view(name).substr(prefix.size(),
                                                         name.size() - prefix.size() - draft_suffix.size())))
            continue;
        const std::string draft = path_join(folder, name);
        File held = File::open_exact(draft, FileMode::read_without_links);
        // Another user's draft in a folder with the sticky bit cannot go, which is no matter: nothing reads
        // it.
        if (held.try_lock() && names_file(draft, held.identity()) && before_file_change(draft))
            unlink(draft.c_str());
    }
}
