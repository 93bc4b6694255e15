#include "foundation/folder_transaction.h"

#include "foundation/debug_log.h"
#include "foundation/descriptor.h"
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
// for nothing. A line that fails to reach the disk is cut away again before the next one is written.
namespace {

constexpr std::string_view journal_heading = "veldtarn folder journal 1";
constexpr std::string_view committed_line = "committed";
constexpr std::string_view copy_suffix = ".upgrade-backup";
constexpr mode_t journal_mode = 0644;

// Far more than the upgrade of the largest game writes. No journal grows longer, and none longer is read.
constexpr off_t journal_size_limit = off_t{64} << 20;

enum class Step { keep, kept, made };

// By Step.
constexpr std::array<std::string_view, 3> step_words{"keep", "kept", "made"};

struct Entry {
    Step step;
    std::string name;
    std::string copy; // of a keep
};

struct Journal {
    std::vector<Entry> entries;
    bool committed = false;
};

struct Transaction {
    std::string folder; // for messages
    Descriptor directory;
    struct stat identity {};
    Descriptor journal;       // opened at the first change
    off_t durable_length = 0; // what of the journal has surely reached the disk
    int journal_error = 0;    // of a line that could not be cut away again; the journal then takes no more
    // As written, so that undoing never rests on what is read back.
    std::vector<Entry> entries;
    std::set<std::string> recorded;
};

std::optional<Transaction> transaction;

// The folder of an abandoned transaction, which nothing may change any more.
std::optional<struct stat> sealed_folder;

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

std::string journal_line(const Entry& entry) {
    std::string line =
        fmt::format("{}\t{}", step_words.at(static_cast<std::size_t>(entry.step)), escaped(entry.name));
    if (entry.step == Step::keep)
        line += "\t" + escaped(entry.copy);
    return line;
}

std::optional<Entry> parse_entry(std::string_view line) {
    std::vector<std::string> fields = split_string(line, '\t');
    const auto* word = std::ranges::find(step_words, fields[0]);
    if (word == step_words.end())
        return std::nullopt;
    const auto step = static_cast<Step>(word - step_words.begin());
    if (fields.size() != (step == Step::keep ? 3 : 2))
        return std::nullopt;
    for (std::size_t field = 1; field < fields.size(); ++field) {
        std::optional<std::string> name = unescaped(fields[field]);
        if (!name || !is_plain_name(*name))
            return std::nullopt;
        fields[field] = std::move(*name);
    }
    return Entry{step, fields[1], step == Step::keep ? fields[2] : ""};
}

std::optional<Journal> parse_journal(std::string_view text) {
    std::vector<std::string> lines = split_string(text, '\n');
    lines.pop_back(); // after the last line feed: empty, or a line cut short
    if (lines.empty() || lines.front() != journal_heading)
        return std::nullopt;
    Journal journal;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] == committed_line) {
            journal.committed = true;
            continue;
        }
        std::optional<Entry> entry = parse_entry(lines[i]);
        if (!entry)
            return std::nullopt;
        journal.entries.push_back(std::move(*entry));
    }
    return journal;
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Only such a file is put back whole by its copy: a folder is not, nor a file that lies, or is also named,
// outside.
bool is_lone_file(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_nlink == 1;
}

// The folder that holds the named file; all zeros when there is none.
struct stat parent_of(std::string_view path) {
    const std::string parent = path_without_filename(path_make_absolute(path));
    struct stat status {};
    if (stat(parent.empty() ? "/" : parent.c_str(), &status) != 0)
        return {};
    return status;
}

// Through every link in its path, the folder's own included: which folder to change is the caller's choice.
Descriptor open_folder(const std::string& folder) {
    return Descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// A name of the open folder, which is never followed when it is a link.
Descriptor open_in(int folder, std::string_view name, int flags, mode_t mode = 0) {
    return Descriptor(openat(folder, std::string(name).c_str(), flags | O_CLOEXEC | O_NOFOLLOW, mode));
}

bool names_something(int folder, const std::string& name) {
    struct stat status {};
    return fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

bool sync_descriptor(int descriptor) {
    announce_file_change();
    return fsync(descriptor) == 0;
}

bool remove_name(int folder, std::string_view name) {
    announce_file_change();
    return unlinkat(folder, std::string(name).c_str(), 0) == 0 || errno == ENOENT;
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

bool read_all(int descriptor, std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t count = read(descriptor, data.data() + done, data.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// Whole on the disk before the change that it announces. A line that fails is cut away again, so that the
// next one is not written onto its torn end; where even that fails, the journal takes no further line.
bool append_line(Transaction& open_one, std::string_view line) {
    if (open_one.journal_error != 0) {
        errno = open_one.journal_error;
        return false;
    }
    const std::string text = fmt::format("{}\n", line);
    const auto length = static_cast<off_t>(text.size());
    if (open_one.durable_length + length > journal_size_limit) {
        errno = EFBIG;
        return false;
    }
    const int journal = open_one.journal.get();
    if (write_all(journal, text) && sync_descriptor(journal)) {
        open_one.durable_length += length;
        return true;
    }
    const int reason = errno;
    announce_file_change();
    if (ftruncate(journal, open_one.durable_length) != 0 || !sync_descriptor(journal))
        open_one.journal_error = reason;
    errno = reason;
    return false;
}

bool append_entry(Transaction& open_one, Entry entry) {
    if (!append_line(open_one, journal_line(entry)))
        return false;
    open_one.entries.push_back(std::move(entry));
    return true;
}

bool open_journal(Transaction& open_one) {
    const int folder = open_one.directory.get();
    announce_file_change();
    open_one.journal = open_in(folder, journal_name, O_WRONLY | O_CREAT | O_EXCL | O_APPEND, journal_mode);
    if (!open_one.journal)
        return false;
    open_one.durable_length = 0;
    open_one.journal_error = 0;
    if (append_line(open_one, journal_heading) && sync_descriptor(folder))
        return true;
    const int reason = errno;
    open_one.journal = Descriptor();
    remove_name(folder, journal_name);
    errno = reason;
    return false;
}

// The file that the name holds, opened to be copied; nothing, with errno ENOENT, when the name is free. The
// open file is looked at too, as the name may have changed hands since it was.
Descriptor open_old_content(int folder, const std::string& name, struct stat& status) {
    struct stat named {};
    if (fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    if (!is_lone_file(named)) {
        errno = S_ISLNK(named.st_mode) ? ELOOP : EPERM;
        return {};
    }
    // Not blocking, in case a pipe has taken the name since.
    Descriptor file = open_in(folder, name, O_RDONLY | O_NONBLOCK);
    if (!file)
        return {};
    if (fstat(file.get(), &status) != 0 || !is_lone_file(status) || !same_file(status, named)) {
        errno = EPERM;
        return {};
    }
    return file;
}

// A whole copy of the open file, flushed to the disk, under a name of the folder that nothing held.
bool copy_file_exactly(int source, int folder, const std::string& copy, mode_t mode) {
    announce_file_change();
    const Descriptor out = open_in(folder, copy, O_WRONLY | O_CREAT | O_EXCL, mode);
    bool copied = static_cast<bool>(out);
    std::array<char, 64 << 10> chunk;
    for (off_t offset = 0; copied;) {
        const ssize_t count = pread(source, chunk.data(), chunk.size(), offset);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            copied = count == 0;
            break;
        }
        copied = write_all(out.get(), std::string_view(chunk.data(), static_cast<std::size_t>(count)));
        offset += count;
    }
    copied = copied && sync_descriptor(out.get());
    if (!copied && out) {
        const int reason = errno;
        remove_name(folder, copy);
        errno = reason;
    }
    return copied;
}

std::string free_copy_name(int folder, const std::string& name) {
    for (int number = 1;; ++number) {
        std::string copy =
            number == 1 ? name + std::string(copy_suffix) : fmt::format("{}{}{}", name, copy_suffix, number);
        if (!names_something(folder, copy))
            return copy;
    }
}

bool keep(Transaction& open_one, const std::string& name, int old_content, mode_t mode) {
    const int folder = open_one.directory.get();
    const std::string copy = free_copy_name(folder, name);
    return append_entry(open_one, {Step::keep, name, copy}) &&
           copy_file_exactly(old_content, folder, copy, mode) && sync_descriptor(folder) &&
           append_entry(open_one, {Step::kept, name, ""});
}

bool record(Transaction& open_one, const std::string& name) {
    if (open_one.recorded.contains(name))
        return true;
    if (name == journal_name || !is_plain_name(name)) {
        errno = EPERM;
        return false;
    }
    if (!open_one.journal && !open_journal(open_one))
        return false;

    struct stat status {};
    const Descriptor old_content = open_old_content(open_one.directory.get(), name, status);
    if (!old_content && errno != ENOENT)
        return false;
    const bool recorded = old_content ? keep(open_one, name, old_content.get(), status.st_mode & 07777)
                                      : append_entry(open_one, {Step::made, name, ""});
    if (recorded)
        open_one.recorded.insert(name);
    return recorded;
}

bool is_kept(const std::vector<Entry>& entries, const std::string& name) {
    return std::ranges::any_of(
        entries, [&](const Entry& entry) { return entry.step == Step::kept && entry.name == name; });
}

// Every step may be repeated, so that a run killed while undoing leaves work that the next run finishes.
bool undo(int folder, const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        if (entry.step == Step::made) {
            if (!remove_name(folder, entry.name))
                return false;
        } else if (entry.step == Step::keep && is_kept(entries, entry.name)) {
            // A copy that is gone has been put back already.
            announce_file_change();
            if (renameat(folder, entry.copy.c_str(), folder, entry.name.c_str()) != 0 && errno != ENOENT)
                return false;
        } else if (entry.step == Step::keep && !remove_name(folder, entry.copy)) {
            return false;
        }
    }
    return true;
}

bool remove_copies(int folder, const std::vector<Entry>& entries) {
    bool removed = true;
    for (const Entry& entry : entries)
        if (entry.step == Step::keep)
            removed &= remove_name(folder, entry.copy);
    return removed;
}

// Leaves the folder as the journal says it must be, and then deletes the journal.
bool settle(int folder, const Journal& journal) {
    const bool done =
        journal.committed ? remove_copies(folder, journal.entries) : undo(folder, journal.entries);
    return done && sync_descriptor(folder) && remove_name(folder, journal_name) && sync_descriptor(folder);
}

bool flush_changes(const Transaction& open_one) {
    const int folder = open_one.directory.get();
    for (const std::string& name : open_one.recorded) {
        const Descriptor file = open_in(folder, name, O_RDONLY | O_NONBLOCK);
        if (!file && errno == ENOENT)
            continue;
        if (!file || !sync_descriptor(file.get()))
            return false;
    }
    return sync_descriptor(folder);
}

enum class Reading { none, journal, foreign, unreadable };

Reading read_journal(const Descriptor& folder, Journal& journal) {
    const Descriptor file =
        folder ? open_in(folder.get(), journal_name, O_RDONLY | O_NONBLOCK) : Descriptor();
    if (!file)
        return errno == ENOENT || errno == ENOTDIR ? Reading::none
               : errno == ELOOP                    ? Reading::foreign
                                                   : Reading::unreadable;
    struct stat status {};
    if (fstat(file.get(), &status) != 0)
        return Reading::unreadable;
    if (!S_ISREG(status.st_mode) || status.st_size > journal_size_limit)
        return Reading::foreign;
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    if (!read_all(file.get(), text))
        return Reading::unreadable;

    // A journal that was cut short in its heading had recorded no change.
    if (text.find('\n') == std::string::npos && journal_heading.starts_with(text)) {
        journal = {};
        return Reading::journal;
    }
    std::optional<Journal> parsed = parse_journal(text);
    if (!parsed)
        return Reading::foreign;
    // A run whose flush of the commit mark failed may have left the mark in memory alone; the copies go only
    // once it is surely on the disk.
    if (parsed->committed && !sync_descriptor(file.get()))
        return Reading::unreadable;
    journal = std::move(*parsed);
    return Reading::journal;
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
    open_one.directory = open_folder(open_one.folder);
    if (!open_one.directory || fstat(open_one.directory.get(), &open_one.identity) != 0)
        return false;
    transaction = std::move(open_one);
    return true;
}

bool commit_folder_transaction() {
    if (!transaction)
        return true;
    Transaction& open_one = *transaction;
    if (!open_one.journal) {
        transaction.reset();
        return true;
    }
    const bool flushed = open_one.journal_error == 0 && flush_changes(open_one);
    if (!flushed || !append_line(open_one, committed_line)) {
        const std::string reason = errno_text();
        const std::string folder = open_one.folder;
        if (flushed && open_one.journal_error != 0) {
            // The commit may reach the disk yet, or never: undoing the changes now could leave them half
            // undone under it. Whichever the journal ends up saying leaves the folder whole, so the next
            // start settles.
            sealed_folder = open_one.identity;
            transaction.reset();
            debug("Could not make the changes to {} durable: {}; the next start finishes or undoes them",
                  folder, reason);
            return false;
        }
        roll_back_folder_transaction();
        debug("Could not make the changes to {} durable: {}", folder, reason);
        return false;
    }
    // From here on the changes stand; what is left undone, the next run finishes.
    open_one.journal = Descriptor();
    if (!settle(open_one.directory.get(), {std::move(open_one.entries), true}))
        debug("Could not remove the copies that the changes to {} left: {}", open_one.folder, errno_text());
    transaction.reset();
    return true;
}

void roll_back_folder_transaction() {
    if (!transaction)
        return;
    Transaction open_one = std::move(*transaction);
    transaction.reset();
    if (!open_one.journal)
        return;
    open_one.journal = Descriptor();
    if (!settle(open_one.directory.get(), {std::move(open_one.entries), false}))
        debug("Could not undo the changes to {}; the next start tries again: {}", open_one.folder,
              errno_text());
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
    const std::string path = path_join(folder, journal_name);
    const Descriptor directory = open_folder(folder);
    Journal journal;
    switch (read_journal(directory, journal)) {
    case Reading::none:
        return Recovery::none;
    case Reading::foreign:
        debug("{} is not a journal of this program, and was left alone", path);
        return Recovery::failed;
    case Reading::unreadable:
        debug("Could not read {}: {}", path, errno_text());
        return Recovery::failed;
    case Reading::journal:
        break;
    }
    if (!settle(directory.get(), journal)) {
        debug("Could not recover {} from {}: {}", folder, path, errno_text());
        return Recovery::failed;
    }
    return journal.committed ? Recovery::finished : Recovery::rolled_back;
}

bool is_foreign_journal(std::string_view file) {
    Journal journal;
    return path_filename(file) == journal_name &&
           read_journal(open_folder(path_without_filename(path_make_absolute(file))), journal) ==
               Reading::foreign;
}

bool before_file_change(std::string_view path) {
    announce_file_change();
    if (!transaction && !sealed_folder)
        return true;
    const struct stat parent = parent_of(path);
    if (sealed_folder && same_file(parent, *sealed_folder)) {
        errno = EROFS;
        return false;
    }
    return !transaction || !same_file(parent, transaction->identity) ||
           record(*transaction, path_filename(path));
}

bool may_write_through(std::string_view path, int descriptor) {
    if (!transaction || !same_file(parent_of(path), transaction->identity))
        return true;
    struct stat opened {};
    if (fstat(descriptor, &opened) != 0)
        return false;
    if (is_lone_file(opened))
        return true;
    errno = S_ISREG(opened.st_mode) ? EMLINK : EPERM;
    return false;
}
