// Letting the scripts run on until the debugger should stop them again.
#pragma once

enum class StepMode {
    none,
    into,         // the next node
    over,         // the next node that is no deeper
    out,          // the next node that is less deep
    to_selected,  // the selected script is on top again
    other_script, // any other script is on top
};

// Sets the step bits of debugger_mode. `selected` is the slot of the instance that the screen shows.
void begin_debugger_step(StepMode mode, int selected);

// Clears them again.
void end_debugger_step();
