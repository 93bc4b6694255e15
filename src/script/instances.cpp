/*
 * Keeps the stack of running scripts. Starting a script pushes an instance with a zeroed frame of
 * locals; ending one pops it and passes its result down to a caller, or wakes the script that it
 * had suspended. The frames lie end to end in script_heap, and each instance remembers where its
 * part of script_value_stack begins. The code itself belongs to the cache, which may evict it
 * under a running script, so an instance's script pointer can be null until ensure_script_loaded()
 * has fetched it again.
 */
#include "script/instances.h"

#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/record_names.h"
#include "script/errors.h"
#include "script/instance_stack.h"
#include "script/script_cache.h"
#include "script/sound_slots.h"
#include "script/timers.h"
#include "script/trigger_lookup.h"

#include <fmt/core.h>

#include <algorithm>

std::array<int, global_var_count> global_vars;
int current_script = -1;
bool inside_interpreter = false;

std::array<ScriptInstance, max_script_instances> script_instances;
std::array<int, script_heap_words> script_heap;
IntBuffer script_value_stack;
int script_return_value = 0;

namespace {

// What a failure message needs, gathered once so that start_script_instance() can report and
// return in a single statement.
struct Start {
    int id;
    std::string_view trigger_name;

    ScriptStart fail(std::string_view first_word, std::string_view reason = "") const {
        Scripterr(fmt::format("{} to load {} script {} {}{}", first_word, trigger_name, id, script_name(id),
                              reason),
                  error_level::corrupt_script);
        return ScriptStart::failed;
    }
};

// Looks at the top script only: a script that lies deeper in the stack may be started again.
bool would_trigger_twice(int id) {
    return scripts_running() && top_instance().id == id &&
           !preference(Preference::allow_double_triggered_scripts);
}

// The caller has checked that a slot is free and that the locals fit into the heap. The frame is
// cleared because earlier scripts leave their values in it, and the node is taken from the first
// words of the code, which hold the root.
void push_instance(LoadedScript& script, int frame_base) {
    ++script.use_count;
    script.last_use = ++script_use_clock;
    std::fill_n(script_heap.begin() + frame_base, script.locals, 0);
    script_instances[++current_script] = {
        .id = script.id,
        .script = &script,
        .fingerprint = script.fingerprint,
        .state = ScriptState::read,
        .node = {NodeKind{script.code[node_word::kind]}, script.code[node_word::id],
                 script.code[node_word::argument_count]},
        .frame_base = frame_base,
        .frame_end = frame_base + script.locals,
        .stack_base = value_stack_height(),
    };
}

// Null after a report, in which `verb` says what was tried.
int* checked_variable(int id, std::string_view verb) {
    // Ids from 0 to 4095 are globals and negative ids are locals, bounded by the top script's own
    // frame so that it cannot reach its neighbour's. An id of 4096 or more falls through to the
    // report as a global.
    if (valid_index(global_vars, id))
        return &global_vars[id];
    const int index = id < 0 ? local_variable_id(id) : id;
    if (id < 0 && scripts_running() && index < top_instance().frame_end - top_instance().frame_base)
        return &script_heap[top_instance().frame_base + index];
    Scripterr(fmt::format("Cannot {} {} {}. Out of range", verb, id < 0 ? "local" : "global", index),
              error_level::bad_operation);
    return nullptr;
}

} // namespace

// All checks come before push_instance(), so a start that fails or is skipped leaves the stack of
// instances unchanged.
ScriptStart start_script_instance(int number, RunningScript running, std::string_view trigger_name,
                                  ScriptNumber kind) {
    const Start start{kind == ScriptNumber::trigger ? script_id_from_trigger(number) : number, trigger_name};
    if (start.id == 0)
        return ScriptStart::skipped;
    if (current_script + 1 == max_script_instances)
        return start.fail("failed", ", interpreter overloaded");
    // Calls are exempt, so a script can call itself.
    if (running == RunningScript::suspended && would_trigger_twice(start.id))
        return ScriptStart::skipped;

    LoadedScript* script = load_script(start.id);
    if (!script)
        return start.fail("Failed");
    // A new frame starts where the top one ends. If the top frame begins at 10 and has 5 locals,
    // the new one begins at 15; at 2000, a script with 48 locals still fits and one with 49 does
    // not.
    const int frame_base = scripts_running() ? top_instance().frame_end : 0;
    if (frame_base + script->locals > script_heap_words)
        return start.fail("failed", ", script heap overflow");

    // Marked only now that nothing can fail any more. A script left suspended with none above it
    // would be reported by the runner as an engine fault.
    if (running == RunningScript::suspended && scripts_running())
        top_instance().suspended = true;
    push_instance(*script, frame_base);
    return ScriptStart::started;
}

void set_new_script_arg(int index, int value) {
    if (!scripts_running())
        return;
    const ScriptInstance& instance = top_instance();
    const LoadedScript* script = instance.script;
    // Both limits count, because old scripts give 999 as their argument count: with 3 locals they
    // take indexes 0 to 2. Surplus arguments are dropped silently.
    if (script && index >= 0 && index < min_int(script->arguments, script->locals))
        script_heap[instance.frame_base + index] = value;
}

bool ensure_script_loaded(ScriptInstance& instance, ScriptUse use) {
    if (!instance.script) {
        instance.script = load_script(instance.id);
        // The position in the instance is a word offset into the code it started with, so it may
        // go on only in identical code.
        if (!instance.script || instance.script->fingerprint != instance.fingerprint) {
            if (instance.script)
                Scripterr(fmt::format("script {} has changed while running", instance.id),
                          error_level::corrupt_script);
            // A script that cannot go on takes all others with it. The caller's reference then
            // still points into the array, but to no running script.
            abort_all_scripts();
            return false;
        }
        instance.script->use_count += use == ScriptUse::counted;
    }
    constexpr int stamp_interval = 10;
    // Stamps are coarse, so a script that is visited constantly does not push the clock on each
    // time. With last_use at 40, nothing happens while the clock is at 49; at 50 the clock and the
    // stamp become 51.
    if (use == ScriptUse::counted && script_use_clock - instance.script->last_use >= stamp_interval)
        instance.script->last_use = ++script_use_clock;
    return true;
}

ScriptEnd return_from_script() {
    // The popped slot stays readable until the next push, and nothing below pushes.
    const ScriptInstance& ended = script_instances[current_script--];
    // Drops whatever the ended script still had on the value stack, so that the script below finds
    // its own values on top.
    script_value_stack.cursor = script_value_stack.start + ended.stack_base;
    if (!scripts_running() || !ensure_script_loaded(top_instance(), ScriptUse::counted))
        return ScriptEnd::none_left;

    ScriptInstance& below = top_instance();
    // A suspended script goes on in the state it was in, and the result of the ended one is
    // discarded.
    if (below.suspended) {
        below.suspended = false;
        return ScriptEnd::resumed_suspended;
    }
    // A menu item starts its script as a call too, although the script below may be doing anything else.
    if (below.state != ScriptState::read) {
        // A script in `read` has yet to enter its root and has no node that could take a value. In
        // other states the result becomes the value of the current node.
        script_return_value = ended.return_value;
        below.state = ScriptState::returning;
    }
    return ScriptEnd::returned_to_caller;
}

int read_script_var(int id) {
    const int* variable = checked_variable(id, "read");
    return variable ? *variable : 0;
}

void write_script_var(int id, int value) {
    if (int* variable = checked_variable(id, "write"))
        *variable = value;
}

// Only the index and the value stack are reset. Old slots and locals keep their contents until
// push_instance() overwrites them.
void abort_all_scripts() {
    current_script = -1;
    intbuf_init(script_value_stack);
}

void reset_script_system() {
    // Comes before the cache is emptied, so that eviction finds no running instance to update.
    abort_all_scripts();
    free_scripts_to_fit(0);
    script_timers.assign(default_timer_count, {});
    reset_sound_slots();
}

void free_script_value_stack() {
    current_script = -1;
    intbuf_free(script_value_stack);
}
