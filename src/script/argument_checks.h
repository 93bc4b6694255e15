// Range checks that report a bad argument as a script error.
#pragma once

#include "script/errors.h"

#include <string_view>

struct ArgumentReport {
    std::string_view context{}; // empty for the running command's name
    int level = error_level::bad_argument;
    bool log_only = false;
};

// True when the value is in range; else reports context + ": invalid " + what + " " + value.
bool script_arg_check(int value, int minimum, int maximum, std::string_view what, ArgumentReport report = {});
