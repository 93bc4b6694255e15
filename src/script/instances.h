// Starting and ending scripts, and the memory that they share.
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

constexpr int global_var_count = 4096;
extern std::array<int, global_var_count> global_vars;

// The index of the instance on top; -1 when no script runs.
extern int current_script;

// True while the interpreter, and so any command that it calls, is running.
extern bool inside_interpreter;

// `skipped` is no error: the id was 0, or the same script is on top already.
enum class ScriptStart { failed, started, skipped };

// Whether the running script sleeps until the new one has ended, or waits for its result as a caller.
enum class RunningScript { suspended, calling };

// Game data names scripts by trigger numbers, of which the high ones go through a lookup table.
enum class ScriptNumber { id, trigger };

// The new instance goes into slot current_script + 1. `trigger_name` appears in messages only.
ScriptStart start_script_instance(int number, RunningScript running, std::string_view trigger_name,
                                  ScriptNumber kind);

// Only for a script that has just started: after any other outcome it would hit the running script.
void set_new_script_arg(int index, int value);

// How the world starts a script: by trigger number, with its arguments. True when it started.
inline bool start_trigger(int trigger, std::string_view trigger_name,
                          std::initializer_list<int> arguments = {},
                          RunningScript running = RunningScript::suspended) {
    if (start_script_instance(trigger, running, trigger_name, ScriptNumber::trigger) != ScriptStart::started)
        return false;
    int index = 0;
    for (const int argument : arguments)
        set_new_script_arg(index++, argument);
    return true;
}

void abort_all_scripts();

// Between games: ends all scripts and forgets everything that belongs to the previous game.
void reset_script_system();

void free_script_value_stack();
