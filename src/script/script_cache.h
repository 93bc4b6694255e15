// The scripts that are kept in memory between runs.
#pragma once

#include "script/script_file.h"

constexpr int max_cached_scripts = 360;
constexpr int max_cached_words = max_script_words;

// Advances as scripts are used; LoadedScript::last_use is taken from it.
extern std::int64_t script_use_clock;

// Null after reporting why. It may evict any other script, even a running one.
LoadedScript* load_script(int id);

// Evicts the least useful scripts, and a good deal more than needed, so that it is seldom called.
void free_scripts_to_fit(int target_words);

int loaded_script_count();
int loaded_script_words();
