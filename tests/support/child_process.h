// Programs that a test starts. None outlives the test's process, even one that crashes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

struct ChildProcess {
    pid_t id = -1;
    int output = -1; // a pipe from its standard output
};

// Standard error goes to the file, or nowhere.
ChildProcess start_child(std::vector<std::string> command, const std::string& error_file = "/dev/null");

// Reads up to the given character, or to the end, and closes the pipe.
std::string take_output(const ChildProcess& child, char end);

// The exit code, once the child has ended, or -1 when a signal ended it. Nothing when it is still running
// after so many milliseconds.
std::optional<int> wait_for_child(const ChildProcess& child, int milliseconds);
