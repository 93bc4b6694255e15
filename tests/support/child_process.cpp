/*
 * Starts a program with its output on a pipe, then lets the caller read that pipe and poll for the
 * exit code.
 */
#include "support/child_process.h"

#include "foundation/clock.h"

#include <array>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess start_child(std::vector<std::string> command, const std::string& error_file) {
    std::vector<char*> argv;
    for (std::string& word : command)
        argv.push_back(word.data());
    // execvp finds the end of the arguments by this null.
    argv.push_back(nullptr);
    std::array<int, 2> ends{};
    // The flag closes both pipe ends in the new program; the copy that dup2 makes does not inherit
    // it and stays open as standard output.
    if (pipe2(ends.data(), O_CLOEXEC) != 0)
        return {};
    const pid_t id = fork();
    if (id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(ends[1], STDOUT_FILENO);
        dup2(open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(EXIT_FAILURE);
    }
    // While the parent held this end, reading would never reach the end of the output.
    close(ends[1]);
    return {.id = id, .output = ends[0]};
}

std::string take_output(const ChildProcess& child, char end) {
    std::string text;
    for (char c = 0; read(child.output, &c, 1) == 1 && c != end;)
        text += c;
    close(child.output);
    return text;
}

std::optional<int> wait_for_child(const ChildProcess& child, int milliseconds) {
    constexpr auto pause = std::chrono::milliseconds(10);
    const std::int64_t deadline = now_milliseconds() + milliseconds;
    for (;;) {
        int status = 0;
        // WNOHANG returns at once, which leaves the deadline to the loop.
        if (waitpid(child.id, &status, WNOHANG) == child.id)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (now_milliseconds() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(pause);
    }
}
