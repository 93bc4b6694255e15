// The commands that act on the script engine itself.

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "script/commands/families.h"
#include "script/errors.h"
#include "script/instances.h"

namespace {

void noop() {
    Scripterr("encountered clean noop", error_level::diagnostic);
}

// After a successful start, the script's return value takes the place of this result.
int runscriptbyid(int script, MoreArguments arguments) {
    if (!start_trigger(script, "indirect", {}, RunningScript::calling)) {
        Scripterr(fmt::format("run script by id failed loading {}", script), error_level::corrupt_script);
        return -1;
    }
    for (int index = 0; index < size_of(arguments); ++index)
        set_new_script_arg(index, arguments[index]);
    return 0;
}

// The compiler passes pairs of an expression's text, as a literal, and its value.
void tracevalue(MoreArguments pairs) {
    std::string text;
    for (int index = 0; index < size_of(pairs); index += 2) {
        if (index > 0)
            text += ", ";
        if (const auto expression = script_literal(pairs[index]))
            text += *expression + " = ";
        if (valid_index(pairs, index + 1))
            text += std::to_string(pairs[index + 1]);
    }
    debug("TRACE: {}", text);
}

constexpr Command commands[] = {
    command<noop>("noop"),
    command<runscriptbyid>("runscriptbyid"),
    command<tracevalue>("tracevalue"),
};

} // namespace

CommandFamily engine_commands() {
    return commands;
}
