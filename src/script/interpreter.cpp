/*
 * Drives the scripts by the state of the top one: a finished script is popped, an error aborts
 * all, a wait hands control back, and anything else is walked further. A step may start, end or
 * abort scripts, so the loop looks up the top instance anew in each round.
 */
#include "script/interpreter.h"

#include "script/debugger.h"
#include "script/instance_stack.h"
#include "script/tree_walker.h"

namespace {

bool debugger_wants(int bits) {
    return (debugger_mode & bits) != 0 && scripts_running();
}

// True when the arguments before the body have been evaluated, which is when the loop decides
// whether to run the body again.
bool at_for_loop_test(const ScriptInstance& instance) {
    return instance.node.kind == NodeKind::flow && Flow{instance.node.id} == Flow::for_loop &&
           instance.argument_number == for_argument::body;
}

void step_under_debugger(ScriptInstance& instance) {
    if (instance.state == ScriptState::next) {
        if (debugger_wants(debugger_bit::every_node))
            debugger_step_hook(DebuggerStep::entering_next);
        if (debugger_wants(debugger_bit::loop_tests) && at_for_loop_test(instance))
            debugger_step_hook(DebuggerStep::for_loop_test);
    }
    // Asked again after the hooks, since a step needs a running script with its code in memory.
    if (scripts_running() && ensure_script_loaded(instance, ScriptUse::uncounted))
        step_script(instance);
}

// Commands, calls and error dialogs may all have evicted the script since it last ran.
void advance(ScriptInstance& instance) {
    if (!instance.script && !ensure_script_loaded(instance, ScriptUse::uncounted))
        return;
    if (instance.state == ScriptState::read) {
        enter_root(instance);
        // Any other state is left to the loop in stnext(), which decides on it in its next round.
        if (instance.state != ScriptState::next)
            return;
    }
    if (debugger_wants(debugger_bit::stepping))
        step_under_debugger(instance);
    else
        walk_script(instance);
}

// True when that uncovers a suspended script that waits.
bool end_top_script() {
    const bool resumed = return_from_script() == ScriptEnd::resumed_suspended;
    const bool waiting = resumed && top_instance().state == ScriptState::wait;
    if (debugger_wants(debugger_bit::every_node))
        debugger_step_hook(DebuggerStep::script_ended);
    return waiting;
}

} // namespace

// Needs a running script, as it reads the top instance at once.
InterpreterStop stnext() {
    // The result can be ignored: on failure all scripts have been aborted, and the loop does not
    // begin.
    ensure_script_loaded(top_instance(), ScriptUse::counted);
    while (scripts_running()) {
        switch (top_instance().state) {
        case ScriptState::none:
        case ScriptState::wait:
            return InterpreterStop::finished;
        case ScriptState::done:
            // Going round the loop would return `finished`. This value tells the runner to test
            // the uncovered wait within the same tick.
            if (end_top_script())
                return InterpreterStop::wait_resumed;
            break;
        case ScriptState::error:
            abort_all_scripts();
            break;
        default:
            advance(top_instance());
        }
    }
    return InterpreterStop::finished;
}
