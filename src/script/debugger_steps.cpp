/*
 * Lets scripts run to a chosen stopping point and then opens the debugger. begin_debugger_step
 * records the mode and, for some modes, a break position, and sets bits in debugger_mode;
 * debugger_step_hook then asks step_ends at each call and shows the debugger when it agrees.
 * end_debugger_step clears mode, bits and position, and belongs between two steps, because a step
 * into the next node does not drop an older position itself.
 */
#include "script/debugger_steps.h"

#include "script/debugger.h"
#include "script/instance_stack.h"

#include <optional>

int debugger_mode = debugger_off;

namespace {

// No step stops while a script runs above this instance, or while it is deeper than this.
struct BreakPosition {
    int slot = 0;
    std::optional<int> depth{};
};

StepMode debugger_step_mode = StepMode::none;
std::optional<BreakPosition> debugger_break_at;
int top_at_step_start = -1;

bool break_position_reached() {
    if (!debugger_break_at)
        return true;
    const auto [slot, depth] = *debugger_break_at;
    if (current_script > slot || (current_script == slot && depth && top_instance().depth > *depth))
        return false;
    debugger_break_at.reset();
    return true;
}

// Conditional nodes are decided on many times, of which only the test is worth seeing.
bool worth_stopping_at(const ScriptInstance& instance) {
    // A while loop, for one, is passed by until argument_number has reached its body, which is
    // when the test has its result.
    if (instance.node.kind != NodeKind::flow)
        return true;
    switch (Flow{instance.node.id}) {
    case Flow::if_else:
        return instance.argument_number == if_argument::then_block;
    case Flow::while_loop:
        return instance.argument_number == while_argument::body;
    case Flow::for_loop:
        return instance.argument_number == for_argument::body;
    default:
        return true;
    }
}

bool step_ends(DebuggerStep reason) {
    if (debugger_step_mode == StepMode::none)
        return true;
    if (debugger_step_mode == StepMode::other_script)
        return current_script != top_at_step_start;
    if (!scripts_running()) {
        // With no script left the position means nothing. Mode none makes the next call of the
        // hook stop, whichever script that concerns.
        debugger_step_mode = StepMode::none;
        debugger_break_at.reset();
        return false;
    }
    return break_position_reached() &&
           (debugger_step_mode == StepMode::to_selected || reason != DebuggerStep::entering_next ||
            worth_stopping_at(top_instance()));
}

} // namespace

void begin_debugger_step(StepMode mode, int selected) {
    debugger_step_mode = mode;
    top_at_step_start = current_script;
    debugger_mode |= debugger_bit::every_node;
    if (mode == StepMode::into || mode == StepMode::over)
        debugger_mode |= debugger_bit::loop_tests;

    if (!scripts_running())
        return;
    // A step out from depth 0 gets the limit -1, which no node of that script meets, so it stops
    // only once that instance is gone.
    if (mode == StepMode::over)
        debugger_break_at = {current_script, script_instances[selected].depth};
    else if (mode == StepMode::out)
        debugger_break_at = {current_script, top_instance().depth - 1};
    else if (mode == StepMode::to_selected)
        debugger_break_at = {selected};
}

void end_debugger_step() {
    debugger_mode &= debugger_bit::mode;
    debugger_step_mode = StepMode::none;
    debugger_break_at.reset();
}

void debugger_step_hook(DebuggerStep reason) {
    if (step_ends(reason))
        show_script_debugger(DebuggerCall::interactive);
}
