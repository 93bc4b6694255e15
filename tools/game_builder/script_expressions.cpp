/*
 * Builds the trees of Expr nodes that compiled() later flattens into a script. The functions
 * compute nothing: they wrap their operands in a command, math or flow node whose id is the
 * command number or the enum value. Bodies of loops and switch cases are wrapped in do nodes,
 * those of if_ in then and else nodes. Nodes own their arguments by value, so an expression used
 * in two places is emitted twice.
 */
#include "game_builder/script_writer.h"

#include <utility>

namespace script_writer {

// Inside the parentheses the names mean the parameters, so the vector is moved and not copied. The
// literal stays unset, which makes emit() write the id.
Expr::Expr(NodeKind kind, int id, std::vector<Expr> arguments)
    : kind(kind), id(id), arguments(std::move(arguments)) {}

// A negative id marks a local. local_variable_id() works in both directions: local() makes the id
// from the index with it, and here it gives the index back.
Variable::operator Expr() const {
    return id >= 0 ? Expr(NodeKind::global, id, {}) : Expr(NodeKind::local, local_variable_id(id), {});
}

Expr cmd_by_id(int id, Block arguments) {
    return {NodeKind::command, id, std::move(arguments)};
}

Expr math(Math operation, Block operands) {
    return {NodeKind::math, static_cast<int>(operation), std::move(operands)};
}

Expr flow(Flow which, Block arguments) {
    return {NodeKind::flow, static_cast<int>(which), std::move(arguments)};
}

// clang-format off
Expr set(Variable variable, const Expr& value)        { return math(Math::set_variable, {variable.id, value}); }
// Assignments pass the variable's id as a plain number. Passing the Variable itself would convert
// it to a node that reads its value.
Expr increment(Variable variable, const Expr& amount) { return math(Math::increment, {variable.id, amount}); }
Expr decrement(Variable variable, const Expr& amount) { return math(Math::decrement, {variable.id, amount}); }

Expr random_between(const Expr& lowest, const Expr& highest) { return math(Math::random, {lowest, highest}); }

Expr operator+(const Expr& a, const Expr& b)  { return math(Math::add, {a, b}); }
Expr operator-(const Expr& a, const Expr& b)  { return math(Math::subtract, {a, b}); }
Expr operator*(const Expr& a, const Expr& b)  { return math(Math::multiply, {a, b}); }
Expr operator/(const Expr& a, const Expr& b)  { return math(Math::divide, {a, b}); }
Expr operator%(const Expr& a, const Expr& b)  { return math(Math::modulus, {a, b}); }
Expr operator&(const Expr& a, const Expr& b)  { return math(Math::bit_and, {a, b}); }
Expr operator|(const Expr& a, const Expr& b)  { return math(Math::bit_or, {a, b}); }
Expr operator^(const Expr& a, const Expr& b)  { return math(Math::bit_xor, {a, b}); }
Expr operator==(const Expr& a, const Expr& b) { return math(Math::equal, {a, b}); }
Expr operator!=(const Expr& a, const Expr& b) { return math(Math::not_equal, {a, b}); }
Expr operator<(const Expr& a, const Expr& b)  { return math(Math::less, {a, b}); }
Expr operator>(const Expr& a, const Expr& b)  { return math(Math::greater, {a, b}); }
Expr operator<=(const Expr& a, const Expr& b) { return math(Math::at_most, {a, b}); }
Expr operator>=(const Expr& a, const Expr& b) { return math(Math::at_least, {a, b}); }
// Unlike the built-in operators, these two evaluate both operands in C++, because both nodes must
// exist in the tree.
Expr operator&&(const Expr& a, const Expr& b) { return math(Math::logical_and, {a, b}); }
Expr operator||(const Expr& a, const Expr& b) { return math(Math::logical_or, {a, b}); }
Expr operator!(const Expr& a)                 { return math(Math::logical_not, {a}); }
// Negation is written as 0 - a.
Expr operator-(const Expr& a)                 { return math(Math::subtract, {0, a}); }

Expr do_(Block statements)             { return flow(Flow::do_block, std::move(statements)); }
Expr break_(const Expr& levels)        { return flow(Flow::break_out, {levels}); }
Expr continue_(const Expr& levels)     { return flow(Flow::continue_loop, {levels}); }
Expr exit_script()                     { return flow(Flow::exit, {}); }
Expr exit_returning(const Expr& value) { return flow(Flow::exit_returning, {value}); }
Expr return_(const Expr& value)        { return flow(Flow::set_return_value, {value}); }
// clang-format on

Expr if_(const Expr& condition, Block then, Block otherwise) {
    // The else node is there even when otherwise is empty, so the node has three arguments in
    // either case.
    return flow(Flow::if_else, {condition, flow(Flow::then_block, std::move(then)),
                                flow(Flow::else_block, std::move(otherwise))});
}

Expr while_(const Expr& condition, Block body) {
    return flow(Flow::while_loop, {condition, do_(std::move(body))});
}

Expr for_(Variable counter, const Expr& first, const Expr& last, Block body) {
    return for_(counter, first, last, 1, std::move(body));
}

Expr for_(Variable counter, const Expr& first, const Expr& last, const Expr& step, Block body) {
    // The counter goes in by id, as in the assignments, and must stay the first argument:
    // local_named_by() looks for it there.
    return flow(Flow::for_loop, {counter.id, first, last, step, do_(std::move(body))});
}

Expr switch_(const Expr& value, const std::vector<Case>& cases, Block otherwise) {
    // The cases form one flat list, in which a do node ends each group of values. Values 1 and 2
    // with body A, then 3 with body B, give: value, 1, 2, do A, 3, do B, do otherwise. The last do
    // node is present even when empty.
    Block arguments = {value};
    for (const Case& each : cases) {
        arguments.insert(arguments.end(), each.values.begin(), each.values.end());
        arguments.push_back(do_(each.body));
    }
    arguments.push_back(do_(std::move(otherwise)));
    return flow(Flow::switch_cases, std::move(arguments));
}

} // namespace script_writer
