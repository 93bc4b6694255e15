#include "support/other_runs.h"

#include "foundation/run_signs.h"

#include <fmt/core.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <random>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The host's part is the same in every process of the host.
std::string mark_of(pid_t process) {
    const std::string own = run_mark();
    return fmt::format("{}{}", process, own.substr(own.find('-')));
}

[[noreturn]] void hold_drafts(const std::vector<std::string>& drafts, const std::string& content, int ready) {
    for (const std::string& draft : drafts) {
        const int descriptor = open(draft.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (descriptor < 0 || flock(descriptor, LOCK_EX | LOCK_NB) != 0)
            std::_Exit(EXIT_FAILURE);
        if (lseek(descriptor, 0, SEEK_END) == 0 &&
            write(descriptor, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
            std::_Exit(EXIT_FAILURE);
    }
    close(ready);
    for (;;)
        pause();
}

} // namespace

OtherRun::OtherRun(const std::vector<std::string>& drafts, const std::string& content) {
    int ready[2];
    if (pipe(ready) != 0)
        std::abort();
    id_ = fork();
    if (id_ == 0) {
        close(ready[0]);
        hold_drafts(drafts, content, ready[1]);
    }
    close(ready[1]);
    char ignored = 0;
    while (read(ready[0], &ignored, 1) < 0 && errno == EINTR) {
    }
    close(ready[0]);
}

OtherRun::~OtherRun() {
    if (id_ > 0) {
        kill(id_, SIGKILL);
        waitpid(id_, nullptr, 0);
    }
}

std::string OtherRun::mark() const {
    return mark_of(id_);
}

std::string mark_of_ended_run() {
    const pid_t child = fork();
    if (child == 0)
        std::_Exit(0);
    waitpid(child, nullptr, 0);
    return mark_of(child);
}

std::string draft_of(const std::string& target, const std::string& mark) {
    static std::mt19937_64 random{std::random_device()()};
    return fmt::format("{}.{}-{:016x}.tmp", target, mark, random());
}

std::string old_draft_of(const std::string& target, const std::string& mark) {
    return fmt::format("{}.{}.tmp", target, mark);
}
