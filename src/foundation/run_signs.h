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

// Each with the blank that follows it: the pid's digits, "pid:[" and the number of its PID namespace and
// "]", and the boot id; then a host name and a line end.
inline constexpr std::size_t longest_run_sign = 11 + 27 + 37 + longest_host_name + 1;

// "pid namespace boot host\n", to be written in a file. A pid tells a process only within its PID namespace
// (a container's, say) and its boot of the host, and either is "-" where it cannot be read.
std::string run_sign_text();
// Gone only for a sign of this namespace, boot and host name. A sign of another boot of the same name is
// unknown, as another machine may have that name; so is one of the older form "pid host\n".
RunSign judge_run_sign(std::string_view text);

// The same in a form that may be part of a file name: "pid-" and eight hexadecimal digits for the host. It
// tells a person which run made a file; runs in containers may share it, so it tells no run apart.
std::string run_mark();
