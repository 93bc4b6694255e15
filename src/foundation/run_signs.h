// What tells whether a run of the program, this one or another, goes on: its process id and its host. A run
// leaves it in the files that it shares with other runs, so that they can tell its leftovers from its work.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class RunSign {
    none,
    alive,
    gone,
    unknown, // unreadable, or a process of another host, whose state cannot be asked
};

inline constexpr std::size_t longest_host_name = 255;

// The pid's digits, a blank, a host name and a line end.
inline constexpr std::size_t longest_run_sign = 16 + longest_host_name;

// "pid host\n", to be written in a file.
std::string run_sign_text();
RunSign judge_run_sign(std::string_view text);

// The same in a form that may be part of a file name: "pid-" and eight hexadecimal digits for the host. It
// tells a person which run made a file; runs in containers may share it, so it tells no run apart.
std::string run_mark();
