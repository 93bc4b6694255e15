// What the test's own process has moved through read() and write() and their kin, whatever the file system.
#pragma once

#include <cstdint>
#include <optional>

// Nothing where the system does not tell.
std::optional<std::int64_t> bytes_read_so_far();
std::optional<std::int64_t> bytes_written_so_far();
