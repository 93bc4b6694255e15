// The script debugger, as the main loop and the interpreter see it.
#pragma once

// The low two bits hold one of the modes below; higher bits are set while a step is under way.
extern int debugger_mode;

constexpr int debugger_off = 0;
constexpr int debugger_memory_bars = 1;
constexpr int debugger_full = 2;
constexpr int debugger_over_map = 3;

namespace debugger_bit {
constexpr int mode = 3;
constexpr int every_node = 8; // the interpreter calls the step hook
constexpr int loop_tests = 64;
constexpr int stepping = every_node | loop_tests; // the interpreter goes one change of state at a time
} // namespace debugger_bit

enum class DebuggerStep { entering_next, script_ended, tick, for_loop_test };

// Decides whether to stop here, and if so runs the debugger's screen.
void debugger_step_hook(DebuggerStep reason);

// Called from the map's drawing, the debugger only draws; otherwise it takes keys as well.
enum class DebuggerCall { interactive, from_drawing };

void show_script_debugger(DebuggerCall call);
