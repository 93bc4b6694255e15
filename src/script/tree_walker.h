// Evaluates the node tree of the top script, with the value stack in place of recursion.
#pragma once

struct ScriptInstance;

// For an instance in the state `read`: makes its root current, or finds it corrupt.
void enter_root(ScriptInstance& instance);

// Goes on until the script has ended, or something that it did has changed what runs next: a call, a wait,
// a fatal error, or a debugger that has begun to step.
void walk_script(ScriptInstance& instance);

// Makes only one change of state, for the debugger.
void step_script(ScriptInstance& instance);
