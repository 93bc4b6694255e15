/*
 * Gives the top script turns until it has to wait or none is left, and then performs the world
 * actions that have gathered. Each turn looks at whichever script is on top by then.
 */
#include "script/runner.h"

#include "gamedata/command_ids.h"
#include "script/errors.h"
#include "script/instance_stack.h"
#include "script/interpreter.h"
#include "script/wait_conditions.h"
#include "script/world_actions.h"

#include <fmt/core.h>

namespace {

// True when the scripts have more to do in this tick.
bool give_turn(ScriptInstance& instance) {
    // Ending the script above clears this flag, so a suspended script should never be on top.
    // Clearing it here lets the script go on in the next tick.
    if (instance.suspended) {
        Scripterr("illegally suspended script", error_level::engine_fault);
        instance.suspended = false;
        return false;
    }
    if (instance.state == ScriptState::none) {
        Scripterr(fmt::format("script {} became stateless", current_script), error_level::engine_fault);
        return false;
    }
    if (instance.state == ScriptState::wait) {
        if (!wait_is_over(instance))
            return false;
        // The wait command counts as finished. The script itself runs on in the next turn, which
        // follows in the same tick.
        instance.state = ScriptState::returning;
        return true;
    }
    inside_interpreter = true;
    const InterpreterStop stop = stnext();
    inside_interpreter = false;
    // A waiting script that has just been uncovered gets its wait tested at once instead of a tick
    // later.
    return stop == InterpreterStop::wait_resumed;
}

} // namespace

void run_scripts_tick() {
    for (bool run_scripts_again = true; run_scripts_again && scripts_running();)
        run_scripts_again = give_turn(top_instance());
    perform_world_actions();
}

bool script_waits_for_key() {
    return scripts_running() && top_instance().state == ScriptState::wait &&
           top_instance().node.is_command(command_id("waitforkey"));
}
