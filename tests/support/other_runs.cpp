/*
 * Makes other processes that look like further runs of the program: one that holds locked drafts,
 * one that has ended, and one in another PID namespace. The living ones are forked children that
 * report through a pipe once they are set up, then pause until the owning object's destructor
 * kills and reaps them. The last functions move the calling process itself into new namespaces and
 * return 0 or an errno value.
 */
#include "support/other_runs.h"

#include "foundation/run_signs.h"

#include <fmt/core.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The host's part is the same in every process of the host.
std::string mark_of(pid_t process) {
    // Swaps the part before the first dash: an own mark "12-x" becomes "34-x" for process 34.
    const std::string own = run_mark();
    return fmt::format("{}{}", process, own.substr(own.find('-')));
}

// The descriptors stay open on purpose, because the locks last as long as they do. Leaving by
// _Exit keeps the child from running the parent's exit handlers or flushing its copied stdio
// buffers.
[[noreturn]] void hold_drafts(const std::vector<std::string>& drafts, const std::string& content, int ready) {
    for (const std::string& draft : drafts) {
        const int descriptor = open(draft.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (descriptor < 0 || flock(descriptor, LOCK_EX | LOCK_NB) != 0)
            std::_Exit(EXIT_FAILURE);
        // A draft that already has content keeps it.
        if (lseek(descriptor, 0, SEEK_END) == 0 &&
            write(descriptor, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
            std::_Exit(EXIT_FAILURE);
    }
    // Tells the parent that the locks are held: its read meets the end of the pipe. An early exit
    // closes this end as well, so the parent does not wait forever.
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
    // While the parent held a writing end itself, its read would never meet the end of the pipe.
    close(ready[1]);
    char ignored = 0;
    while (read(ready[0], &ignored, 1) < 0 && errno == EINTR) {
    }
    close(ready[0]);
}

OtherRun::~OtherRun() {
    // After a failed fork the id is -1, and kill() with -1 would signal every process that the
    // user may signal.
    if (id_ > 0) {
        kill(id_, SIGKILL);
        waitpid(id_, nullptr, 0);
    }
}

std::string OtherRun::mark() const {
    return mark_of(id_);
}

// Once waitpid() has reaped the child, its id belongs to no process until the system gives it out
// again.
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

namespace {

struct NamespaceFork {
    pid_t child = -1;
    bool own_users = false; // in a user namespace of its own as well
};

// As fork(), but the child is the first process of a new PID namespace; in a user namespace of its own too
// where only that lets an ordinary user make one.
NamespaceFork fork_into_new_pid_namespace() {
    for (const bool own_users : {false, true}) {
        const unsigned long flags = CLONE_NEWPID | (own_users ? CLONE_NEWUSER : 0);
        // A clone with no stack of its own goes on on a copy of this one, as a fork does.
        const long child = syscall(SYS_clone, flags | SIGCHLD, nullptr, nullptr, nullptr, nullptr);
        // The child gets 0 here and the parent the child's id, so both return. If both tries fail,
        // errno is left from the second.
        if (child >= 0)
            return {.child = static_cast<pid_t>(child), .own_users = own_users};
    }
    return {};
}

void send_line(int pipe, const std::string& line) {
    std::size_t sent = 0;
    while (sent < line.size()) {
        const ssize_t written = ::write(pipe, line.data() + sent, line.size() - sent);
        if (written <= 0)
            return;
        sent += static_cast<std::size_t>(written);
    }
}

// In the namespace's first process: makes the next process there have the id, and has it tell its sign.
[[noreturn]] void start_run_in_namespace(pid_t id_there, int pipe, bool own_users, uid_t user) {
    // The namespace's settings take no writes from a user that it does not know.
    if (own_users) {
        const int map = open("/proc/self/uid_map", O_WRONLY | O_CLOEXEC);
        const std::string line = fmt::format("0 {} 1\n", user);
        if (map < 0 || ::write(map, line.data(), line.size()) != ssize(line)) {
            send_line(pipe, fmt::format("!the user namespace takes no user: {}\n", std::strerror(errno)));
            std::_Exit(EXIT_FAILURE);
        }
        close(map);
    }
    const int last_id = open("/proc/sys/kernel/ns_last_pid", O_WRONLY | O_CLOEXEC);
    // The kernel gives out the number after the last one: for id 500, this writes 499.
    const std::string previous = std::to_string(id_there - 1);
    if (last_id < 0 || ::write(last_id, previous.data(), previous.size()) != ssize(previous)) {
        send_line(pipe, fmt::format("!the namespace cannot choose its next process id: {}\n",
                                    std::strerror(errno)));
        std::_Exit(EXIT_FAILURE);
    }
    close(last_id);
    if (fork() == 0) {
        send_line(pipe, getpid() == id_there ? run_sign_text() : "!another process took the id\n");
        for (;;)
            pause();
    }
    // Has to stay alive, since the kernel kills the rest of a PID namespace when its first process
    // ends.
    for (;;)
        pause();
}

} // namespace

RunInOtherPidNamespace::RunInOtherPidNamespace(pid_t id_there) {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        failure_ = std::strerror(errno);
        return;
    }
    // Asked before the fork, because in a new user namespace without a map getuid() gives the
    // overflow id.
    const uid_t user = getuid();
    const NamespaceFork made = fork_into_new_pid_namespace();
    init_ = made.child;
    if (init_ == 0)
        start_run_in_namespace(id_there, ends[1], made.own_users, user);
    const int reason = errno;
    close(ends[1]);
    std::string line;
    char letter = 0;
    // Stops at the newline, because the processes there keep the pipe open and its end would not
    // come.
    while (init_ > 0 && letter != '\n' && ::read(ends[0], &letter, 1) == 1)
        line += letter;
    close(ends[0]);
    if (init_ < 0)
        failure_ = fmt::format("no PID namespace can be made: {}", std::strerror(reason));
    else if (line.starts_with('!') || line.empty())
        failure_ = line.empty() ? "the namespace ended" : line.substr(1, line.size() - 2);
    else
        sign_ = line;
}

RunInOtherPidNamespace::~RunInOtherPidNamespace() {
    if (init_ > 0) {
        // Ends the run inside too, as this is the namespace's first process.
        kill(init_, SIGKILL);
        waitpid(init_, nullptr, 0);
    }
}

namespace {

bool put_namespace_map(const char* file, const std::string& text) {
    const int descriptor = open(file, O_WRONLY | O_CLOEXEC);
    const bool written = descriptor >= 0 && ::write(descriptor, text.data(), text.size()) == ssize(text);
    // Kept over close(), which may change errno, for map_self() to return.
    const int reason = errno;
    if (descriptor >= 0)
        close(descriptor);
    errno = reason;
    return written;
}

// Once the namespace is entered; its maps take writes only once.
int map_self(uid_t user, gid_t group) {
    // Maps the ids to themselves, such as "1000 1000 1". An ordinary user may write gid_map only
    // after setgroups is denied.
    if (!put_namespace_map("/proc/self/uid_map", fmt::format("{0} {0} 1\n", user)) ||
        !put_namespace_map("/proc/self/setgroups", "deny") ||
        !put_namespace_map("/proc/self/gid_map", fmt::format("{0} {0} 1\n", group)))
        return errno;
    return 0;
}

} // namespace

int enter_user_namespace_as_self() {
    const uid_t user = geteuid();
    const gid_t group = getegid();
    return unshare(CLONE_NEWUSER) != 0 ? errno : map_self(user, group);
}

// The caller keeps its own PID namespace; the children it forks from now on go into the new one,
// the first of them as process 1.
int enter_pid_namespace() {
    if (unshare(CLONE_NEWPID) == 0)
        return 0;
    const uid_t user = geteuid();
    const gid_t group = getegid();
    return unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0 ? errno : map_self(user, group);
}
