/*
 * Compiles statements into a script file, starts it in the running game and reads the outcome back
 * from the debug log. start_script() wraps the last statement in a trace, notes the id and frame,
 * and plays one tick; finish_script() waits until no instance has that id and sorts the log lines
 * into value, errors and the rest. The id and frame are shared, so only one such script can be
 * followed at a time.
 */
#include "support/scripts.h"

#include "foundation/game_paths.h"
#include "foundation/strings.h"
#include "script/errors.h"
#include "script/instance_stack.h"
#include "support/scratch.h"

#include <algorithm>

namespace {

// Far above the ids of any test game, and still no trigger number.
constexpr int first_installed_id = 1000;
int installed_scripts = 0;

int started_id = 0;
int started_at_frame = 0;

// The script's last act is to trace its value under this name.
constexpr std::string_view result_label = "end of test script";

bool started_script_runs() {
    return std::ranges::any_of(running_instances(),
                               [](const ScriptInstance& instance) { return instance.id == started_id; });
}

void read_log(ScriptRun& run) {
    const std::string result_prefix = "TRACE: " + std::string(result_label) + " = ";
    for (const std::string& line : split_lines(take_log())) {
        // A line with "end of test script = 42" gives the value 42 and stays out of the log.
        // Without one, as after an abort, finished stays false.
        if (const auto result = line.find(result_prefix); result != std::string::npos) {
            run.finished = true;
            run.value = parse_leading_int(line.substr(result + result_prefix.size()));
            continue;
        }
        if (const auto error = line.find("Scripterr("); error != std::string::npos)
            run.errors.push_back(line.substr(error));
        run.log += line + '\n';
    }
}

} // namespace

int install_script_file(std::string_view content) {
    const int id = first_installed_id + installed_scripts++;
    put_file(temp_file(std::to_string(id) + ".kvz"), content);
    return id;
}

int install_script(const ScriptDef& script) {
    return install_script_file(compiled(script));
}

void start_script(Play& game, Block statements) {
    if (statements.empty())
        statements.emplace_back(0);
    // The trace takes the last statement as its argument, so that is evaluated first and its value
    // logged.
    statements.back() = cmd("tracevalue", std::string(result_label), statements.back());
    started_id = install_script({.body = std::move(statements)});
    started_at_frame = game.frames();

    take_log();
    script_error_level = error_level::engine_fault;
    start_script_instance(started_id, RunningScript::suspended, "test", ScriptNumber::id);
    game.tick();
}

ScriptRun finish_script(Play& game, int limit) {
    // Running out of frames is not reported here; it shows in finished being false.
    std::ignore = game.wait_until([] { return !started_script_runs(); }, limit);
    ScriptRun run{.frames = game.frames() - started_at_frame};
    read_log(run);
    return run;
}

ScriptRun run_script(Play& game, Block statements, int limit) {
    start_script(game, std::move(statements));
    return finish_script(game, limit);
}

int evaluate(Play& game, const Expr& expression) {
    const ScriptRun run = run_script(game, {expression});
    return run.finished && run.errors.empty() ? run.value : evaluation_failed;
}
