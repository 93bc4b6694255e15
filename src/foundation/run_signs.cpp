/*
 * Writes and judges the signs by which runs recognise each other. A sign joins the pid with its
 * PID namespace, boot id and host name; judging splits it again, compares the last three with the
 * values of the present process, and only then asks the kernel about the pid. Whatever cannot be
 * read or compared ends as unknown, never as gone.
 */
#include "foundation/run_signs.h"

#include "foundation/hash.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <optional>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

constexpr char mark_separator = '-';

std::string host_name() {
    // The array is zeroed and one byte longer than the length passed on, so a name that fills the
    // limit still ends in a null byte.
    std::array<char, longest_host_name + 1> name{};
    return gethostname(name.data(), longest_host_name) == 0 ? std::string(name.data()) : std::string();
}

// A host name may hold any byte, and a file name must not.
std::string host_tag() {
    return fmt::format("{:08x}", hash_string(host_name()));
}

bool all_digits(std::string_view text) {
    // The parameter is unsigned because isdigit is undefined for negative char values.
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
    // Signal 0 delivers nothing and only checks the target. EPERM means that the process exists
    // but belongs to a user whom this one may not signal, so it counts as alive.
    if (kill(*id, 0) == 0 || errno == EPERM)
        return RunSign::alive;
    return errno == ESRCH ? RunSign::gone : RunSign::unknown;
}

constexpr std::string_view unreadable_part = "-";
constexpr std::size_t sign_parts_before_host = 3;

// As "pid:[4026531836]"; the kernel gives no two live namespaces one number.
std::string pid_namespace() {
    std::array<char, 64> name{};
    const ssize_t length = readlink("/proc/self/ns/pid", name.data(), name.size() - 1);
    const std::string_view text(name.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
    // readlink returns -1 on failure and adds no null byte, hence the view of explicit length. A
    // blank inside would shift the parts when the sign is split.
    return text.starts_with("pid:[") && text.ends_with(']') && text.find(' ') == std::string_view::npos
               ? std::string(text)
               : std::string(unreadable_part);
}

std::string boot_id() {
    constexpr std::size_t id_length = 36;
    std::array<char, id_length + 1> id{};
    const int descriptor = open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC);
    const ssize_t length = descriptor < 0 ? -1 : read(descriptor, id.data(), id.size());
    if (descriptor >= 0)
        close(descriptor);
    const std::string_view text(id.data(), id_length);
    // The id is 36 characters and a line end, 37 bytes in all. A shorter read or another character
    // makes it unreadable.
    const bool whole =
        length == ssize(id) && id.back() == '\n' &&
        std::ranges::all_of(text, [](unsigned char c) { return std::isxdigit(c) || c == '-'; });
    return whole ? std::string(text) : std::string(unreadable_part);
}

bool is_ours(std::string_view part, const std::string& own) {
    // Two unreadable parts are both "-" and would compare equal, although they may come from
    // different namespaces or boots.
    return part != unreadable_part && part == own;
}

} // namespace

std::string run_sign_text() {
    return fmt::format("{} {} {} {}\n", getpid(), pid_namespace(), boot_id(), host_name());
}

RunSign judge_run_sign(std::string_view text) {
    // The line end shows that the sign was written to its end; a cut-off host name could otherwise
    // pass for another one.
    if (!text.ends_with('\n'))
        return RunSign::unknown;
    text.remove_suffix(1);
    if (text.find('\n') != std::string_view::npos)
        return RunSign::unknown;
    std::array<std::string_view, sign_parts_before_host> parts;
    // Three blanks are consumed, and what remains is the host name, which may contain blanks
    // itself: "4711 - - my host" leaves "my host".
    for (std::string_view& part : parts) {
        const std::size_t blank = text.find(' ');
        if (blank == std::string_view::npos)
            return RunSign::unknown;
        part = text.substr(0, blank);
        text.remove_prefix(blank + 1);
    }
    const auto [pid, name_space, boot] = parts;
    return judge_process(pid, text == host_name() && is_ours(name_space, pid_namespace()) &&
                                  is_ours(boot, boot_id()));
}

// The pid is asked anew each time, since a forked child is a run of its own.
std::string run_mark() {
    return fmt::format("{}{}{}", getpid(), mark_separator, host_tag());
}
