// Compiled scripts from nested C++ expressions.
//
//     using namespace script_writer;
//     const Variable steps = local(0), visits = global(7);
//     const int pace = add_script(game, {.name = "pace", .arguments = 1, .body = {
//         increment(visits),
//         if_(visits > 3 && !cmd("checktag", 2), {
//             cmd("setstringfromtable", 0, "You again?"),
//             exit_script(),
//         }),
//         cmd("walkhero", 0, Direction::up, steps * 2),
//     }});
//
// Operators build nodes, and so work when the script runs; on two plain ints they are of course C++'s own.
#pragma once

#include "gamedata/command_ids.h"
#include "gamedata/script_format.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

struct GameDef;

namespace script_writer {

// A node and all below it.
struct Expr {
    Expr(int number) : id(number) {}

    template <typename Enumeration>
    requires std::is_enum_v<Enumeration> Expr(Enumeration value) : id(static_cast<int>(value)) {}

    // Text goes into the script's string table, and stands for its offset there.
    Expr(const char* text) : literal(text) {}
    Expr(const std::string& text) : literal(text) {}

    Expr(NodeKind kind, int id, std::vector<Expr> arguments);

    NodeKind kind = NodeKind::number;
    int id = 0;
    std::vector<Expr> arguments;
    std::optional<std::string> literal;
};

using Block = std::vector<Expr>;

// Variables. A script's arguments are its first locals.
struct Variable {
    operator Expr() const;

    int id; // as scripts name it; see local_variable_id()
};

constexpr Variable global(int number) {
    return {number};
}
constexpr Variable local(int index) {
    return {local_variable_id(index)};
}

Expr set(Variable variable, const Expr& value);
Expr increment(Variable variable, const Expr& amount = 1);
Expr decrement(Variable variable, const Expr& amount = 1);

// A built-in command. A misspelt name does not compile.
template <typename... Arguments>
Expr cmd(CommandName name, const Arguments&... arguments) {
    return Expr(NodeKind::command, name.id, Block{Expr(arguments)...});
}

Expr cmd_by_id(int id, Block arguments = {});

// Runs another script, and yields its return value.
template <typename... Arguments>
Expr call(int script_id, const Arguments&... arguments) {
    return Expr(NodeKind::call, script_id, Block{Expr(arguments)...});
}

// Math.
Expr math(Math operation, Block operands);
Expr random_between(const Expr& lowest, const Expr& highest);
Expr operator+(const Expr& a, const Expr& b);
Expr operator-(const Expr& a, const Expr& b);
Expr operator*(const Expr& a, const Expr& b);
Expr operator/(const Expr& a, const Expr& b);
Expr operator%(const Expr& a, const Expr& b);
Expr operator&(const Expr& a, const Expr& b);
Expr operator|(const Expr& a, const Expr& b);
Expr operator^(const Expr& a, const Expr& b);
Expr operator==(const Expr& a, const Expr& b);
Expr operator!=(const Expr& a, const Expr& b);
Expr operator<(const Expr& a, const Expr& b);
Expr operator>(const Expr& a, const Expr& b);
Expr operator<=(const Expr& a, const Expr& b);
Expr operator>=(const Expr& a, const Expr& b);
Expr operator&&(const Expr& a, const Expr& b);
Expr operator||(const Expr& a, const Expr& b);
Expr operator!(const Expr& a);
Expr operator-(const Expr& a);

// Flow.
Expr flow(Flow which, Block arguments);
Expr do_(Block statements);
Expr if_(const Expr& condition, Block then, Block otherwise = {});
Expr while_(const Expr& condition, Block body);
Expr for_(Variable counter, const Expr& first, const Expr& last, Block body);
Expr for_(Variable counter, const Expr& first, const Expr& last, const Expr& step, Block body);
Expr break_(const Expr& levels = 1);
Expr continue_(const Expr& levels = 1);
Expr exit_script();
Expr exit_returning(const Expr& value);

// Only sets the return value: the script goes on.
Expr return_(const Expr& value);

struct Case {
    Block values;
    Block body;
};

Expr switch_(const Expr& value, const std::vector<Case>& cases, Block otherwise = {});

struct ScriptDef {
    std::string name{};
    int arguments = 0;
    int locals = 0; // raised as far as the arguments and the variables in the body need
    Block body{};
};

// The content of the script's file.
std::string compiled(const ScriptDef& script);

// The id that add_script() will give next, for a script that calls itself.
int next_script_id(const GameDef& game);

// Returns the script's id, which also serves wherever game data names a script.
int add_script(GameDef& game, const ScriptDef& script);

// Enters a script into the trigger lookup table, and returns its trigger number. Id 0 is a script that the
// author has yet to import.
int add_trigger(GameDef& game, int script_id, std::string_view name);

} // namespace script_writer
