/*
 * Filters script errors and asks the user about the rest. Scripterr logs the text, drops the error
 * if its level or its source is suppressed, and otherwise opens the dialog and keeps the answer
 * for later errors. command_error puts the running command's name in front first, and
 * script_error_prefixed only logs when the interpreter is not at work.
 */
#include "script/errors.h"

#include "foundation/debug_log.h"
#include "foundation/strings.h"
#include "script/command_names.h"
#include "script/error_dialog.h"
#include "script/instance_stack.h"

#include <set>
#include <tuple>

int script_error_level = 0;

namespace {

// A script, a node and its depth.
using ErrorSource = std::tuple<int, int, int>;

std::set<ErrorSource> suppressed_error_sources;

std::optional<ErrorSource> current_error_source() {
    if (!scripts_running())
        return std::nullopt;
    const ScriptInstance& instance = top_instance();
    return ErrorSource{instance.id, instance.ip, instance.depth};
}

} // namespace

void Scripterr(std::string_view text, int level) {
    debug("Scripterr({}): {}", level, text);
    const std::optional<ErrorSource> source = current_error_source();
    // An error at the threshold is suppressed too: with script_error_level at 4, level 4 and below
    // are only logged.
    if (level <= script_error_level || (source && suppressed_error_sources.contains(*source)))
        return;

    switch (run_script_error_dialog(text, level)) {
    // Levels above corrupt_script still open the dialog after this.
    case ErrorAnswer::hide_all:
        script_error_level = error_level::corrupt_script;
        break;
    case ErrorAnswer::hide_level:
        script_error_level = level;
        break;
    case ErrorAnswer::hide_source:
        // With no script running there is no source to remember, so the same error will ask again.
        if (source)
            suppressed_error_sources.insert(*source);
        break;
    default:
        break;
    }
}

void command_error(std::string_view text, int level) {
    Scripterr(fmt::format("{}: {}", running_command_name(), text), level);
}

void script_error_prefixed(std::string_view text, int level) {
    if (!inside_interpreter)
        debug(text);
    else if (running_command_name().empty())
        Scripterr(text, level);
    else
        command_error(text, level);
}

std::string running_command_name() {
    const bool in_command = scripts_running() && top_instance().node.kind == NodeKind::command;
    return in_command ? script_command_name(top_instance().node.id) : "";
}

int errlvl_option(std::string_view option, std::string_view value) {
    // The result is 0 for another option, 1 if the value is missing or no integer, and 2 if the
    // value was used.
    if (option != "errlvl")
        return 0;
    if (value.empty() || !is_integer_string(value))
        return 1;
    // A number that only the lenient reading accepts, such as "&H5" or "+5", falls back to level 4.
    script_error_level = string_to_int(value, error_level::bad_argument);
    return 2;
}
