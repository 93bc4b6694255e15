/*
 * Looks up one of the process's own counters in /proc/self/io, a list of names and numbers, and
 * gives nothing where the file or the name is missing.
 */
#include "support/process_io.h"

#include <fstream>
#include <string>
#include <string_view>

namespace {

std::optional<std::int64_t> io_count(std::string_view wanted) {
    std::ifstream io("/proc/self/io");
    std::string field;
    std::int64_t value = 0;
    while (io >> field >> value)
        if (field == wanted)
            return value;
    return std::nullopt;
}

} // namespace

std::optional<std::int64_t> bytes_read_so_far() {
    return io_count("rchar:");
}

std::optional<std::int64_t> bytes_written_so_far() {
    return io_count("wchar:");
}
