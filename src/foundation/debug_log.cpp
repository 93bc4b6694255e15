#include "foundation/debug_log.h"

#include "foundation/binary_file.h"
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"

#include <cerrno>
#include <optional>
#include <utility>

std::string log_folder;

namespace {

struct ErrnoKeeper {
    int reason = errno;
    ~ErrnoKeeper() { errno = reason; }
};

constexpr std::int64_t log_size_cap = 2 << 20;
constexpr std::int64_t archive_size_cap = 128 << 10;
constexpr std::string_view archive_separator = "\r\n \\....----~~~~````\\\r\n";

// What the archive allows its owner, whatever the log allows.
constexpr int owner_read_write = 0600;

bool debug_log_important = false;
bool debug_log_capped = false;
std::string kept_debug_log;

// The file that this run's last line went to, and its length after that line. Other runs that play in the
// same folder write to the same log; once a line of theirs is seen, the log is not this run's to delete.
struct WrittenLog {
    FileIdentity identity;
    std::int64_t size = 0;
};
std::optional<WrittenLog> written_log;
bool debug_log_shared = false;

// What the run logs before its log moves beside a game, where those lines begin the game's log too.
std::string start_up_lines;
bool keeping_start_up_lines = true;

std::string log_path() {
    return path_make_absolute(log_folder + "g_debug.txt");
}

// The file's last `length` bytes, less everything up to their first line feed.
std::string whole_lines_at_end(File& file, std::int64_t length) {
    file.seek(file.size() - length);
    const std::string tail = file.read_bytes(length);
    const auto line_end = tail.find('\n');
    return line_end == std::string::npos ? "" : tail.substr(line_end + 1);
}

// Whether the path still names the file, at that length: nobody has added to it or put another in its place.
bool still_names(const std::string& path, const FileIdentity& identity, std::int64_t size) {
    File named(path, FileMode::read_without_links);
    return named.is_own_file() && named.identity() == identity && named.size() == size;
}

// Every line of the log passes through here. A name that another user holds, or that leads elsewhere,
// is no place for it.
void append_to_log(std::string_view lines) {
    File log(log_path(), FileMode::append);
    if (!log.is_own_file())
        return;
    const std::int64_t size = log.size();
    const FileIdentity identity = log.identity();
    if (size > 0 && (!written_log || written_log->identity != identity || written_log->size != size))
        debug_log_shared = true;

    const bool full = size > log_size_cap;
    std::string_view written;
    if (!full)
        written = lines;
    else if (!debug_log_capped)
        written = "too much debug() output, not printing any more messages\r\n";
    debug_log_capped = full;
    log.write(written);

    const std::int64_t size_after = log.size();
    if (size_after != size + size_of(written))
        debug_log_shared = true;
    written_log = WrittenLog{identity, size_after};
    if (keeping_start_up_lines && size_of(start_up_lines) < archive_size_cap)
        start_up_lines += written;
}

} // namespace

void debug(std::string_view text) {
    debug_log_important = true;
    debug_note(text);
}

// The file is closed after every line, so that nothing is lost if the program dies. A failure that is being
// logged is still there to be explained afterwards.
void debug_note(std::string_view text) {
    const ErrnoKeeper keep_reason;
    append_to_log(fmt::format("{}\r\n", text));
}

void debug_level(std::string_view text, int level) {
    if (level > 1)
        debug(text);
    else
        debug_note(text);
}

// The log is only ever read and replaced when it and the archive are files of this user alone. Neither
// the archive nor its draft is readable by more people than the log and the old archive are.
void start_debug_log() {
    written_log.reset();
    debug_log_shared = false;
    start_up_lines.clear();
    keeping_start_up_lines = true;

    const std::string path = log_path();
    if (path == kept_debug_log)
        return;
    File log(path, FileMode::read_without_links);
    if (!log.is_own_file())
        return;

    const std::string archive_path = path_make_absolute(log_folder + "g_debug_archive.txt");
    File archive(archive_path, FileMode::read_without_links);
    if (archive ? !archive.is_own_file() : name_is_taken(archive_path))
        return;
    const std::int64_t log_size = log.size();
    const std::int64_t room = clamp_int64(archive_size_cap - log_size, 0, archive.size());
    const int readers = log.permissions() & (archive ? archive.permissions() : log.permissions());

    std::string content = whole_lines_at_end(archive, room);
    content += archive_separator;
    content +=
        log_size > archive_size_cap ? whole_lines_at_end(log, archive_size_cap) : log.read_bytes(log_size);
    // Other runs may be archiving their logs here too, and a killed one left its draft behind.
    const auto write_archive = [&](File& out) {
        if (!out.narrow_permissions(readers | owner_read_write))
            return false;
        out.write(content);
        return true;
    };
    const bool archived = rewrite_file(archive_path, write_archive, FileLife::lasting);
    if (!archived)
        debug("Could not write({}): {}", archive_path, errno_text());
    // Another run that plays in this folder may have logged a line since, which must not go.
    else if (still_names(path, log.identity(), log_size))
        delete_file_checked(path);
}

void end_debug_log() {
    const std::string path = log_path();
    if (debug_log_important)
        kept_debug_log = path;
    else if (path != kept_debug_log && !debug_log_shared && written_log &&
             still_names(path, written_log->identity, written_log->size))
        delete_file_checked(path);
    debug_log_important = false;
    debug_log_shared = false;
    written_log.reset();
}

void move_debug_log(const std::function<void()>& change_place, LogMove move) {
    const std::string old_path = log_path();
    const bool important = debug_log_important;
    const std::string carried = keeping_start_up_lines ? std::exchange(start_up_lines, {}) : "";
    end_debug_log();
    change_place();
    start_debug_log();

    // An important log stays where it was, and then the new one needs the lines as well.
    keeping_start_up_lines = false;
    if (!carried.empty() && (log_path() != old_path || !important)) {
        append_to_log(carried);
        debug_log_important = important;
    }
    keeping_start_up_lines = move == LogMove::within_start_up;
    start_up_lines = keeping_start_up_lines ? carried : "";
}
