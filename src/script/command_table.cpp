#include "script/command_table.h"

#include "foundation/numbers.h"
#include "gamedata/record_strings.h"
#include "script/commands/families.h"
#include "script/errors.h"
#include "script/instance_stack.h"

#include <algorithm>

std::array<int, max_command_arguments> command_args;

namespace {

// The words of command_args past these are 0.
std::size_t command_words_in_use = 0;

using HandlerTable = std::array<CommandHandler, command_id_count>;

// Out of line, so that a lookup need not prepare for building the table.
[[gnu::noinline]] HandlerTable gather_handlers() {
    HandlerTable handlers{};
    for (const auto family : command_families)
        for (const Command& command : family())
            handlers[command.id] = command.handler;
    return handlers;
}

bool holds_literal(std::span<const int> code, std::int64_t offset) {
    constexpr int bytes_per_word = 4;
    return valid_index(code, offset) && code[offset] >= 0 &&
           code[offset] <= (size_of(code) - offset - 1) * bytes_per_word;
}

} // namespace

CommandHandler command_handler(int id) {
    static const auto handlers = gather_handlers();
    return valid_index(handlers, id) ? handlers[id] : nullptr;
}

void game_command_dispatch(int id, std::span<const int> arguments) {
    // A copy, since the value stack is gone if the command aborts the scripts. What an earlier command
    // left beyond the arguments is cleared.
    const auto rest = std::ranges::copy(arguments, command_args.begin()).out;
    std::fill(rest, command_args.begin() + std::max(command_words_in_use, arguments.size()), 0);
    command_words_in_use = arguments.size();
    const CommandHandler handler = command_handler(id);
    script_return_value = handler ? handler(std::span(command_args).first(arguments.size())) : 0;
}

void script_wait() {
    if (!scripts_running())
        return;
    top_instance().wait_argument = command_args[0];
    top_instance().state = ScriptState::wait;
}

std::optional<std::string> script_literal(int offset) {
    if (!scripts_running() || !ensure_script_loaded(top_instance(), ScriptUse::uncounted))
        return std::nullopt;
    const LoadedScript& script = *top_instance().script;
    const std::int64_t word = std::int64_t{script.string_table} + offset;
    if (holds_literal(script.code, word))
        return intbuf_string_at(script.code, static_cast<int>(word));
    Scripterr("script corrupt: illegal string offset", error_level::corrupt_script);
    return std::nullopt;
}
