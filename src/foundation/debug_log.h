// "g_debug.txt": one line for each noteworthy event. The file outlives the run only if it is important.
#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

// Where the log goes: empty for the current folder, else absolute with a trailing "/".
extern std::string log_folder;

// Writes a line and marks the log important.
void debug(std::string_view text);

// Writes a line that is no reason to keep the log.
void debug_note(std::string_view text);

// debug() above level 1, else debug_note().
void debug_level(std::string_view text, int level);

template <typename First, typename... Rest>
void debug(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    debug(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}

template <typename First, typename... Rest>
void debug_note(fmt::format_string<const First&, const Rest&...> format, const First& first,
                const Rest&... rest) {
    debug_note(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}

// Moves the tail of an earlier run's log into "g_debug_archive.txt".
void start_debug_log();

// Deletes the log unless it is important.
void end_debug_log();
