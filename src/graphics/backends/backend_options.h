// The value of a built-in backend's command-line option, which is a number and may be left out.
#pragma once

#include "foundation/strings.h"

#include <string_view>

struct BackendOption {
    std::string_view name;
    std::string_view value;

    // An option may be shortened to its first letter.
    bool is(std::string_view full_name) const { return name == full_name || name == full_name.substr(0, 1); }

    // -1 when the value is no number.
    int number() const { return string_to_int(value, -1); }

    bool switches_on() const { return number() == 1 || number() == -1; }
    int words_used() const { return is_integer_string(value) ? 2 : 1; }
};
