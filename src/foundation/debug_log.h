// "g_debug.txt": one line for each noteworthy event. The file outlives the run only if it is important.
#pragma once

#include <fmt/core.h>

#include <functional>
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

// Moves the tail of an earlier run's log into "g_debug_archive.txt". A log that is not a file of this user
// alone, or that another run has written to meanwhile, stays as it is. What is logged from here on until
// the log moves beside a game goes along with it (see move_debug_log).
void start_debug_log();

// Deletes the log unless it is important, or holds lines of another run that plays in the same folder.
void end_debug_log();

enum class LogMove {
    within_start_up, // the lines logged so far follow the log to its next place too
    beside_game,     // the last move that takes them
};

// Ends the log, has `change_place` change the log folder or the current folder, and begins the log there.
// What the run logged before its game opened begins the new log: the old one keeps it only if important.
void move_debug_log(const std::function<void()>& change_place, LogMove move);
