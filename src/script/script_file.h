// Reading a compiled script from its file.
#pragma once

#include "script/script_nodes.h"

#include <cstdint>
#include <optional>
#include <vector>

constexpr int max_script_words = 65536;
constexpr int max_script_locals = 256;

// The argument count of old scripts, in which every local may take an argument.
constexpr int any_argument_count = 999;

struct LoadedScript {
    int id = 0;
    std::vector<int> code{};
    std::vector<ScriptNode> nodes{}; // by word offset
    int locals = 0;                  // arguments included
    int arguments = 0;
    int string_table = 0; // a word offset

    // An author may replace the file while the script runs, and a position in the old code is none in the
    // new.
    std::size_t fingerprint = 0;

    // What the cache goes by when it must make room.
    std::int64_t use_count = 0;
    std::int64_t last_use = 0;
    std::int64_t load_number = 0; // Among equals, the cache lets go of later loads first.
};

// Nothing after reporting why.
std::optional<LoadedScript> read_script_file(int id);
