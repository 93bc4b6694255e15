#include "foundation/folder_transaction.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/strings.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void (*at_file_change)() = nullptr;

// The journal is a text file of one record a line, each line written and flushed before the change that it
// announces:
//   keep NAME COPY   NAME is about to be copied to COPY
//   kept NAME        the copy is whole, and NAME may change
//   made NAME        NAME did not exist, and may be created
//   committed        every change is durable; the copies may go
// Fields are separated by tabs. A name may hold tabs and line feeds too, so in a field a backslash, a tab and
// a line feed are written as "\\", "\t" and "\n". A last line without its line feed was cut short, and counts
// for nothing.
namespace {

constexpr std::string_view journal_heading = "veldtarn folder journal 1";
constexpr std::string_view copy_suffix = ".upgrade-backup";
constexpr mode_t journal_mode = 0644;

struct Transaction {
    std::string folder;
    struct stat identity {};
    int journal = -1; // opened at the first change
    std::set<std::string> recorded;
};

std::optional<Transaction> transaction;

// The folder of an abandoned transaction, which nothing may change any more.
std::optional<struct stat> sealed_folder;

struct Entry {
    std::string kind;
    std::string name;
    std::string copy;
};

struct Journal {
    std::vector<Entry> entries;
    bool committed = false;
};

// Names in a journal never leave its folder.
bool is_plain_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// A character of a name, and the letter that follows the backslash in its place.
constexpr std::array<std::pair<char, char>, 3> escapes{{{'\\', '\\'}, {'\t', 't'}, {'\n', 'n'}}};

std::string escaped(std::string_view name) {
    std::string field;
    for (const char c : name) {
        const auto* escape = std::ranges::find(escapes, c, &std::pair<char, char>::first);
        field += escape == escapes.end() ? std::string(1, c) : std::string{'\\', escape->second};
    }
    return field;
}

std::optional<std::string> unescaped(std::string_view field) {
    std::string name;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            name += field[i];
            continue;
        }
        const auto* escape = ++i < field.size()
                                 ? std::ranges::find(escapes, field[i], &std::pair<char, char>::second)
                                 : escapes.end();
        if (escape == escapes.end())
            return std::nullopt;
        name += escape->first;
    }
    return name;
}

std::string in_folder(std::string_view folder, std::string_view name) {
    return path_join(folder, name);
}

bool names_something(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool sync_descriptor(int descriptor) {
    announce_file_change();
    return fsync(descriptor) == 0;
}

bool sync_path(const std::string& path, int flags) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | flags);
    if (descriptor < 0)
        return false;
    const bool synced = sync_descriptor(descriptor);
    close(descriptor);
    return synced;
}

bool sync_folder(const std::string& folder) {
    return sync_path(folder, O_DIRECTORY);
}

bool remove_name(const std::string& path) {
    announce_file_change();
    return unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool write_all(int descriptor, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = write(descriptor, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool append_line(int descriptor, std::string_view line) {
    return write_all(descriptor, fmt::format("{}\n", line)) && sync_descriptor(descriptor);
}

// A whole copy, flushed to the disk, under a name that nothing held.
bool copy_file_exactly(const std::string& source, const std::string& target, mode_t mode) {
    announce_file_change();
    const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0)
        return false;
    announce_file_change();
    const int out = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    bool copied = out >= 0;
    std::array<char, 64 << 10> chunk;
    while (copied) {
        const ssize_t count = read(in, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            copied = count == 0;
            break;
        }
        copied = write_all(out, std::string_view(chunk.data(), static_cast<std::size_t>(count)));
    }
    copied = copied && sync_descriptor(out);
    const int reason = errno;
    close(in);
    if (out >= 0)
        close(out);
    if (!copied && out >= 0)
        unlink(target.c_str());
    errno = reason;
    return copied;
}

std::string free_copy_name(const std::string& folder, const std::string& name) {
    for (int number = 1;; ++number) {
        std::string copy =
            number == 1 ? name + std::string(copy_suffix) : fmt::format("{}{}{}", name, copy_suffix, number);
        if (!names_something(in_folder(folder, copy)))
            return copy;
    }
}

bool open_journal(Transaction& open_one) {
    const std::string path = in_folder(open_one.folder, journal_name);
    announce_file_change();
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, journal_mode);
    if (descriptor < 0)
        return false;
    if (!append_line(descriptor, journal_heading) || !sync_folder(open_one.folder)) {
        const int reason = errno;
        close(descriptor);
        remove_name(path);
        errno = reason;
        return false;
    }
    open_one.journal = descriptor;
    return true;
}

bool record(Transaction& open_one, const std::string& name) {
    if (open_one.recorded.contains(name))
        return true;
    if (name == journal_name) {
        errno = EPERM;
        return false;
    }
    if (open_one.journal < 0 && !open_journal(open_one))
        return false;

    const std::string path = in_folder(open_one.folder, name);
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
        if (errno != ENOENT || !append_line(open_one.journal, "made\t" + escaped(name)))
            return false;
    } else {
        // Whatever else the name holds could not be put back whole: a folder, or a file that lies, or is
        // named, outside.
        if (!S_ISREG(status.st_mode) || status.st_nlink != 1) {
            errno = S_ISLNK(status.st_mode) ? ELOOP : EPERM;
            return false;
        }
        const std::string copy = free_copy_name(open_one.folder, name);
        if (!append_line(open_one.journal, fmt::format("keep\t{}\t{}", escaped(name), escaped(copy))) ||
            !copy_file_exactly(path, in_folder(open_one.folder, copy), status.st_mode & 07777) ||
            !sync_folder(open_one.folder) || !append_line(open_one.journal, "kept\t" + escaped(name)))
            return false;
    }
    open_one.recorded.insert(name);
    return true;
}

std::optional<Journal> parse_journal(std::string_view text) {
    std::vector<std::string> lines = split_string(text, '\n');
    lines.pop_back(); // after the last line feed: empty, or a line cut short
    if (lines.empty() || lines.front() != journal_heading)
        return std::nullopt;
    Journal journal;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> fields = split_string(lines[i], '\t');
        const std::string kind = fields[0];
        if (kind == "committed" && fields.size() == 1) {
            journal.committed = true;
            continue;
        }
        const bool named = (kind == "kept" || kind == "made") && fields.size() == 2;
        const bool copied = kind == "keep" && fields.size() == 3;
        if (!named && !copied)
            return std::nullopt;
        for (std::size_t field = 1; field < fields.size(); ++field) {
            std::optional<std::string> name = unescaped(fields[field]);
            if (!name || !is_plain_name(*name))
                return std::nullopt;
            fields[field] = std::move(*name);
        }
        journal.entries.push_back({kind, fields[1], copied ? fields[2] : ""});
    }
    return journal;
}

bool is_kept(const Journal& journal, const std::string& name) {
    for (const Entry& entry : journal.entries)
        if (entry.kind == "kept" && entry.name == name)
            return true;
    return false;
}

// Every step may be repeated, so that a run killed while undoing leaves work that the next run finishes.
bool undo(const std::string& folder, const Journal& journal) {
    for (const Entry& entry : journal.entries) {
        const std::string copy = in_folder(folder, entry.copy);
        if (entry.kind == "made") {
            if (!remove_name(in_folder(folder, entry.name)))
                return false;
        } else if (entry.kind == "keep" && is_kept(journal, entry.name)) {
            // A copy that is gone has been put back already.
            announce_file_change();
            if (rename(copy.c_str(), in_folder(folder, entry.name).c_str()) != 0 && errno != ENOENT)
                return false;
        } else if (entry.kind == "keep" && !remove_name(copy)) {
            return false;
        }
    }
    return true;
}

bool remove_copies(const std::string& folder, const Journal& journal) {
    bool removed = true;
    for (const Entry& entry : journal.entries)
        if (entry.kind == "keep")
            removed &= remove_name(in_folder(folder, entry.copy));
    return removed;
}

bool flush_changes(const Transaction& open_one) {
    for (const std::string& name : open_one.recorded) {
        const std::string path = in_folder(open_one.folder, name);
        if (names_something(path) && !sync_path(path, 0))
            return false;
    }
    return sync_folder(open_one.folder);
}

void close_journal(Transaction& open_one) {
    if (open_one.journal >= 0)
        close(open_one.journal);
    open_one.journal = -1;
}

} // namespace

void announce_file_change() {
    if (at_file_change)
        at_file_change();
}

bool begin_folder_transaction(std::string_view folder) {
    if (transaction)
        return false;
    Transaction open_one{.folder = path_without_separator(resolve_path(folder))};
    if (stat(open_one.folder.c_str(), &open_one.identity) != 0 || !S_ISDIR(open_one.identity.st_mode))
        return false;
    transaction = std::move(open_one);
    return true;
}

bool commit_folder_transaction() {
    if (!transaction)
        return true;
    Transaction& open_one = *transaction;
    if (open_one.journal >= 0 && (!flush_changes(open_one) || !append_line(open_one.journal, "committed"))) {
        const std::string reason = errno_text();
        const std::string folder = open_one.folder;
        roll_back_folder_transaction();
        debug("Could not make the changes to {} durable: {}", folder, reason);
        return false;
    }
    // From here on the changes stand; what is left undone, the next run finishes.
    const bool changed = open_one.journal >= 0;
    close_journal(open_one);
    if (changed)
        recover_folder(open_one.folder);
    transaction.reset();
    return true;
}

void roll_back_folder_transaction() {
    if (!transaction)
        return;
    Transaction open_one = std::move(*transaction);
    transaction.reset();
    if (open_one.journal < 0)
        return;
    close_journal(open_one);
    if (recover_folder(open_one.folder) != Recovery::rolled_back)
        debug("Could not undo the changes to {}; the next start tries again", open_one.folder);
}

void abandon_folder_transaction() {
    if (!transaction)
        return;
    sealed_folder = transaction->identity;
    roll_back_folder_transaction();
}

bool folder_transaction_open() {
    return transaction.has_value();
}

Recovery recover_folder(std::string_view folder_name) {
    const std::string folder = path_without_separator(resolve_path(folder_name));
    const std::string path = in_folder(folder, journal_name);
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return Recovery::none;
    const std::optional<std::string> text = S_ISREG(status.st_mode) ? read_whole_file(path) : std::nullopt;
    if (!text)
        return Recovery::failed;

    // A journal that was cut short in its heading had recorded no change.
    const bool cut_in_heading = text->find('\n') == std::string::npos && journal_heading.starts_with(*text);
    const std::optional<Journal> journal = cut_in_heading ? Journal{} : parse_journal(*text);
    if (!journal) {
        debug("{} is not a journal of this program, and was left alone", path);
        return Recovery::failed;
    }
    const bool done = journal->committed ? remove_copies(folder, *journal) : undo(folder, *journal);
    if (!done || !sync_folder(folder) || !remove_name(path) || !sync_folder(folder)) {
        debug("Could not recover {} from {}: {}", folder, path, errno_text());
        return Recovery::failed;
    }
    return journal->committed ? Recovery::finished : Recovery::rolled_back;
}

bool before_file_change(std::string_view path) {
    announce_file_change();
    if (!transaction && !sealed_folder)
        return true;
    const std::string resolved = resolve_path(path);
    const std::string parent = path_without_filename(path_make_absolute(resolved));
    struct stat status {};
    if (stat(parent.empty() ? "/" : parent.c_str(), &status) != 0)
        return true;
    if (sealed_folder && same_file(status, *sealed_folder)) {
        errno = EROFS;
        return false;
    }
    return !transaction || !same_file(status, transaction->identity) ||
           record(*transaction, path_filename(resolved));
}
