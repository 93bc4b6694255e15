// The running scripts as the interpreter and the debugger see them. Everyone else uses instances.h.
#pragma once

#include "foundation/value_stacks.h"
#include "script/instances.h"
#include "script/script_file.h"

#include <array>
#include <span>

// The debugger shows these numbers.
enum class ScriptState {
    none,
    wait,      // asleep in a command, until the runner releases it
    read,      // just started
    returning, // the current node has its value in the return register, and nothing on the stack
    next,      // the current node is to be decided on
    doarg,     // its next argument is to be evaluated
    done,
    error,
};

// The head of the current node, which stays known when its script has been evicted.
struct CurrentNode {
    NodeKind kind = NodeKind::noop;
    int id = 0;
    int argument_count = 0;

    bool is_command(int command) const { return kind == NodeKind::command && id == command; }
};

struct ScriptInstance {
    int id = 0;
    LoadedScript* script = nullptr; // null from an eviction until ensure_script_loaded()
    std::size_t fingerprint = 0;    // of the script as it was started
    ScriptState state = ScriptState::none;
    bool suspended = false; // A trigger has started another script on top.

    int ip = 0;              // the word offset of the current node
    int argument_number = 0; // how many of its arguments have been evaluated
    int depth = 0;           // of that node below the root
    CurrentNode node{};

    int frame_base = 0; // its locals in script_heap
    int frame_end = 0;
    int stack_base = 0; // where its part of script_value_stack begins

    int return_value = 0;
    int wait_argument = 0;
};

constexpr int max_script_instances = 128;
constexpr int script_heap_words = 2048;

extern std::array<ScriptInstance, max_script_instances> script_instances;
extern std::array<int, script_heap_words> script_heap;
extern IntBuffer script_value_stack;

// The return register: the value of the node that finished last.
extern int script_return_value;

inline bool scripts_running() {
    return current_script >= 0;
}

// Only while scripts are running.
inline ScriptInstance& top_instance() {
    return script_instances[current_script];
}

// From the bottom up.
inline std::span<ScriptInstance> running_instances() {
    return std::span(script_instances).first(current_script + 1);
}

inline int value_stack_height() {
    return static_cast<int>(script_value_stack.cursor - script_value_stack.start);
}

// Whether a visit makes the cache likelier to keep the script.
enum class ScriptUse { counted, uncounted };

// False when the script could not be loaded again, and all scripts have been aborted.
bool ensure_script_loaded(ScriptInstance& instance, ScriptUse use);

enum class ScriptEnd { returned_to_caller, none_left, resumed_suspended };

// Ends the top script.
ScriptEnd return_from_script();

// A global, or a local of the top script; see local_variable_id(). A bad id is reported, and reads as 0.
int read_script_var(int id);
void write_script_var(int id, int value);
