// Editing a number with this tick's keys: digits, Backspace, the signs, and a key each for less and more.
#pragma once

#include "graphics/input/scancodes.h"

#include <cstdint>
#include <optional>

// Without a key, the number cannot be stepped that way.
struct StepKeys {
    std::optional<Key> less = Key::left;
    std::optional<Key> more = Key::right;
};

struct NumberEntryOptions {
    bool return_input = false; // Report any key that acted, even if the value stayed the same.
    bool use_clipboard = true;
};

// All of these tell whether the value changed.
bool int_entry_keys(int& value, int min, int max, StepKeys keys = {}, NumberEntryOptions options = {});
bool int64_entry_keys(std::int64_t& value, std::int64_t min, std::int64_t max, StepKeys keys = {},
                      NumberEntryOptions options = {});

// For a number that is stored plus one, so that 0 means none.
bool zint_entry_keys(int& stored, int min, int max, StepKeys keys = {});

// Code 0 is none. Codes 1, 2, ... stand for positive_min upward and -1, -2, ... for negative_start downward.
struct CodeRanges {
    static constexpr int no_negatives = 1;

    int positive_min = 0;
    int positive_max = 0;
    int negative_start = no_negatives;
    int negative_end = 0;
};

bool int_entry_keys_ranges(int& code, const CodeRanges& ranges, StepKeys keys = {});
