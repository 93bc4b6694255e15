// The calls that go up out of this layer. They are filled in at start-up.
#pragma once

#include <string_view>

struct FoundationHooks {
    // Shows the error screen. Without it a fatal error is printed and the program ends with code 1.
    void (*fatal_error)(std::string_view message) = nullptr;

    // Takes the place of the process's exit, and never returns.
    void (*end_program)(int exit_code) = nullptr;
};

extern FoundationHooks foundation_hooks;
