#include "script/debugger.h"

int debugger_mode = debugger_off;

void debugger_step_hook(DebuggerStep) {}
void show_script_debugger(DebuggerCall) {}
