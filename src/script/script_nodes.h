// A script's nodes, checked and sorted once so that the interpreter need not do so at every visit.
#pragma once

#include "gamedata/script_format.h"

#include <cstdint>
#include <span>
#include <vector>

// What the interpreter does with a node.
enum class Op : std::uint8_t {
    number,
    global,
    local,
    corrupt,
    block,
    if_else,
    for_loop,
    while_loop,
    switch_cases,
    set_return_value,
    break_out,
    continue_loop,
    exit,
    exit_returning,
    math,
    logical_and,
    logical_or,
    set_variable,
    increment,
    decrement,
    command,
    call,
    unknown_kind, // an error, but only once its arguments have been evaluated
};

constexpr bool is_plain(Op op) {
    return op <= Op::local;
}

constexpr bool is_flow(Op op) {
    return op >= Op::block && op <= Op::exit_returning;
}

// A shallow expression is a plain value, or at most this many levels of math with no effect but its value.
// Three levels take in most of the expressions that scripts compute, such as `(x + y * 2) and 255`.
constexpr int shallow_levels = 3;

struct ScriptNode {
    Op op = Op::corrupt;
    bool pauses : 1 = false; // It is decided on after each argument, not only after the last.
    // It is a shallow expression, or assigns one to a fixed variable, or is a block of one such statement.
    bool shallow : 1 = false;
    std::uint16_t argument_count = 0;
    int id = 0;

    // Where this entry's word points, if it is taken for an offset.
    const ScriptNode* target = nullptr;

    const ScriptNode& argument(int number) const { return *this[node_word::first_argument + number].target; }
};

// One entry for each word: the node that begins there if some argument should point at it. A node that is
// not corrupt lies wholly in the code, has the arguments that it needs, and names an existing variable. An
// argument that lies outside the code is a corrupt node. The entries point at each other, so never copy them.
std::vector<ScriptNode> decode_script_nodes(std::span<const int> code, int locals);

// Says why the node at this offset is corrupt, or that there is none.
void report_corrupt_node(std::span<const int> code, int offset);

// The words that a node has on the value stack while its argument of this number is being evaluated.
// A switch keeps only its value and its match flag.
constexpr int values_before_argument(const ScriptNode& node, int argument_number) {
    return node.op == Op::switch_cases && argument_number > 0 ? 2 : argument_number;
}

// The same once that many arguments have been evaluated.
constexpr int values_after_arguments(const ScriptNode& node, int count) {
    return count == 0 ? 0 : values_before_argument(node, count - 1) + 1;
}

// For each level that a script has descended, the stack holds the offset and the argument number of the node
// above.
constexpr int saved_position_words = 2;

namespace for_argument {
constexpr int variable = 0;
constexpr int start = 1;
constexpr int end = 2;
constexpr int step = 3;
constexpr int body = 4;
} // namespace for_argument

namespace if_argument {
constexpr int then_block = 1;
constexpr int else_block = 2;
} // namespace if_argument

namespace while_argument {
constexpr int body = 1;
} // namespace while_argument
