#include "foundation/run_signs.h"

#include "foundation/hash.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <optional>

#include <signal.h>
#include <unistd.h>

namespace {

constexpr char mark_separator = '-';

std::string host_name() {
    std::array<char, longest_host_name + 1> name{};
    return gethostname(name.data(), longest_host_name) == 0 ? std::string(name.data()) : std::string();
}

// A host name may hold any byte, and a file name must not.
std::string host_tag() {
    return fmt::format("{:08x}", hash_string(host_name()));
}

bool all_digits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A pid read from a file: kill(0) or kill(-1) would ask about whole groups of processes.
std::optional<pid_t> process_id(std::string_view digits) {
    if (!all_digits(digits))
        return std::nullopt;
    pid_t id = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, id);
    if (error != std::errc() || stop != end || id <= 0)
        return std::nullopt;
    return id;
}

// Only a process of this host can be asked about.
RunSign judge_process(std::string_view digits, bool of_this_host) {
    const std::optional<pid_t> id = process_id(digits);
    if (!id || !of_this_host)
        return RunSign::unknown;
    if (kill(*id, 0) == 0 || errno == EPERM)
        return RunSign::alive;
    return errno == ESRCH ? RunSign::gone : RunSign::unknown;
}

} // namespace

std::string run_sign_text() {
    return fmt::format("{} {}\n", getpid(), host_name());
}

RunSign judge_run_sign(std::string_view text) {
    if (!text.ends_with('\n'))
        return RunSign::unknown;
    text.remove_suffix(1);
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos || text.find('\n') != std::string_view::npos)
        return RunSign::unknown;
    return judge_process(text.substr(0, blank), text.substr(blank + 1) == host_name());
}

// The pid is asked anew each time, since a forked child is a run of its own.
std::string run_mark() {
    return fmt::format("{}{}{}", getpid(), mark_separator, host_tag());
}
