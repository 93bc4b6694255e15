#include "foundation/debug_log.h"

#include "foundation/binary_file.h"
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"

#include <cerrno>

std::string log_folder;

namespace {

struct ErrnoKeeper {
    int reason = errno;
    ~ErrnoKeeper() { errno = reason; }
};

constexpr std::int64_t log_size_cap = 2 << 20;
constexpr std::int64_t archive_size_cap = 128 << 10;
constexpr std::string_view archive_separator = "\r\n \\....----~~~~````\\\r\n";

bool debug_log_important = false;
bool debug_log_capped = false;
std::string kept_debug_log;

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

} // namespace

void debug(std::string_view text) {
    debug_log_important = true;
    debug_note(text);
}

// The file is closed after every line, so that nothing is lost if the program dies. A failure that is being
// logged is still there to be explained afterwards.
void debug_note(std::string_view text) {
    const ErrnoKeeper keep_reason;
    File log(log_path(), FileMode::append);
    const bool full = log.size() > log_size_cap;
    if (!full)
        log.write(fmt::format("{}\r\n", text));
    else if (!debug_log_capped)
        log.write("too much debug() output, not printing any more messages\r\n");
    debug_log_capped = full;
}

void debug_level(std::string_view text, int level) {
    if (level > 1)
        debug(text);
    else
        debug_note(text);
}

void start_debug_log() {
    const std::string path = log_path();
    if (path == kept_debug_log || !file_exists(path))
        return;

    const std::string archive_path = path_make_absolute(log_folder + "g_debug_archive.txt");
    File log(path, FileMode::read);
    File archive(archive_path, FileMode::read);
    const std::int64_t room = clamp_int64(archive_size_cap - log.size(), 0, archive.size());

    std::string content = whole_lines_at_end(archive, room);
    content += archive_separator;
    content += log.size() > archive_size_cap ? whole_lines_at_end(log, archive_size_cap)
                                             : log.read_bytes(log.size());
    // Other runs may be archiving their logs here too, and a killed one left its draft behind.
    if (write_whole_file(archive_path, content, FileLife::lasting))
        delete_file_checked(path);
}

void end_debug_log() {
    const std::string path = log_path();
    if (debug_log_important)
        kept_debug_log = path;
    else if (path != kept_debug_log)
        delete_file_checked(path);
    debug_log_important = false;
}
