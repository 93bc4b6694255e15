#include "support/other_runs.h"

#include "foundation/run_signs.h"

#include <fmt/core.h>

#include <csignal>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The host's part is the same in every process of the host.
std::string mark_of(pid_t process) {
    const std::string own = run_mark();
    return fmt::format("{}{}", process, own.substr(own.find('-')));
}

} // namespace

OtherRun::OtherRun() : id_(fork()) {
    if (id_ == 0) {
        for (;;)
            pause();
    }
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
    return fmt::format("{}.{}.tmp", target, mark);
}
