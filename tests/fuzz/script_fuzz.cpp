// Loads the input as a compiled script and runs it step by step, as the debugger would. A script that ends
// is run again at full speed, and must then compute the same.
#include "foundation/game_paths.h"
#include "foundation/random.h"
#include "gamedata/command_ids.h"
#include "script/debugger_trail.h"
#include "script/errors.h"
#include "script/instance_stack.h"
#include "script/interpreter.h"
#include "script/script_cache.h"
#include "script/tree_walker.h"
#include "support/scratch.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int script_id = 1;
constexpr int step_budget = 1000;

// The others need a game, and the test of hostile arguments gives them one.
void keep_only_commands_that_read_scripts(LoadedScript& script) {
    constexpr std::array kept = {command_id("runscriptbyid"), command_id("tracevalue"),
                                 command_id("setstringfromtable"), command_id("writeglobal")};
    for (ScriptNode& node : script.nodes)
        if (node.op == Op::command && std::ranges::count(kept, node.id) == 0)
            node.id = -1;
}

void start_afresh() {
    abort_all_scripts();
    global_vars.fill(0);
    seed_random(0);
    start_trigger(script_id, "fuzz");
}

bool ends_within_budget() {
    for (int step = 0; step < step_budget && scripts_running(); ++step) {
        ScriptInstance& instance = top_instance();
        if (instance.state == ScriptState::error)
            return true;
        if (instance.state == ScriptState::done) {
            return_from_script();
            continue;
        }
        if (step % 64 < 8)
            script_trail_text(current_script);
        instance.state == ScriptState::read ? enter_root(instance) : step_script(instance);
    }
    return !scripts_running();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch;
    temp_folder = scratch_path("temp/");
    script_error_level = error_level::engine_fault;
    reset_script_system();
    put_file(temp_file("1.kvz"), {reinterpret_cast<const char*>(data), size});

    if (LoadedScript* script = load_script(script_id)) {
        keep_only_commands_that_read_scripts(*script);
        start_afresh();
        if (ends_within_budget()) {
            const auto stepped = global_vars;
            start_afresh();
            stnext();
            if (global_vars != stepped)
                std::abort();
        }
    }
    if (take_log().find("failed to read script state") != std::string::npos)
        std::abort();
    return 0;
}
