// How built-in commands are written, and how the interpreter reaches them.
//
// A handler is a plain function whose parameters are the command's arguments:
//
//     bool checktag(int tag);
//     int readmapblock(int x, int y, std::optional<int> layer);
//
//     constexpr Command commands[] = {
//         command<checktag>("checktag"),
//         command("currentmap", [] { return current_map; }),
//     };
//
// A parameter is an int (0 when the script left it out), a bool (not 0), a std::optional<int> (empty when
// left out), or, in last place, MoreArguments. The result is an int, a bool (1 or 0), an enumeration or
// void (0).
#pragma once

#include "gamedata/command_ids.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

constexpr int max_command_arguments = 33;

// The evaluated arguments of the running command. Handlers have them as parameters.
extern std::array<int, max_command_arguments> command_args;

// All the arguments that no earlier parameter has taken.
using MoreArguments = std::span<const int>;

// Most commands answer yes with 1, but some do so with -1.
constexpr int minus_one_if(bool condition) {
    return condition ? -1 : 0;
}

// Puts the running script to sleep when the handler returns. The runner knows by the command, and by its
// first argument, what the script waits for.
void script_wait();

// A literal of the running script, by its offset in the string table. Nothing after reporting a bad offset.
std::optional<std::string> script_literal(int offset);

using CommandHandler = int (*)(std::span<const int> arguments);

struct Command {
    int id;
    CommandHandler handler;
};

// The commands of one file in script/commands; see families.h there.
using CommandFamily = std::span<const Command>;

// Null for an id that is no command.
CommandHandler command_handler(int id);

// Runs a command for the top script, and leaves its result in the return register.
void game_command_dispatch(int id, std::span<const int> arguments);

namespace command_detail {

template <typename Parameter>
Parameter argument(std::span<const int> arguments, std::size_t index) {
    const bool given = index < arguments.size();
    if constexpr (std::is_same_v<Parameter, MoreArguments>)
        return given ? arguments.subspan(index) : MoreArguments{};
    else
        return given ? Parameter(arguments[index]) : Parameter{};
}

template <typename Result, typename... Parameters>
int call(Result (*handler)(Parameters...), std::span<const int> arguments) {
    return [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        if constexpr (std::is_void_v<Result>) {
            handler(argument<Parameters>(arguments, Index)...);
            return 0;
        } else {
            return static_cast<int>(handler(argument<Parameters>(arguments, Index)...));
        }
    }
    (std::index_sequence_for<Parameters...>{});
}

} // namespace command_detail

template <auto handler>
constexpr Command command(CommandName name) {
    return {name.id, [](std::span<const int> arguments) { return command_detail::call(handler, arguments); }};
}

template <typename Lambda>
constexpr Command command(CommandName name, Lambda) {
    return {name.id,
            [](std::span<const int> arguments) { return command_detail::call(+Lambda{}, arguments); }};
}
