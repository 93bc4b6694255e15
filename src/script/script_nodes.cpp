/*
 * Decodes each word of a script's code as if a node began there, and links it to the entry that it
 * would point at. The shallow nodes are marked in a second pass, since that looks through the
 * links at arguments which may lie further on. A word that cannot be a node becomes a corrupt
 * entry without any report; report_corrupt_node() works out the reason from the raw code once the
 * interpreter meets it.
 */
#include "script/script_nodes.h"

#include "foundation/numbers.h"
#include "script/command_table.h"
#include "script/errors.h"
#include "script/instances.h"

#include <fmt/core.h>

namespace {

// Corrupt by default. Words that are no offset into the code point here, so no `target` is null
// after decoding.
constexpr ScriptNode nowhere;

struct Shape {
    Op op;
    bool pauses = false;
    int fewest_arguments = 0;
    int most_arguments = int32_max;
};

// The minimums cover the arguments that the walker reads by position: a for loop's body is number
// 4, so it needs at least 5.
Shape flow_shape(Flow flow) {
    const auto pausing = [](Op op, int fewest) {
        return Shape{.op = op, .pauses = true, .fewest_arguments = fewest};
    };
    switch (flow) {
    case Flow::set_return_value:
        return {.op = Op::set_return_value, .fewest_arguments = 1};
    case Flow::if_else:
        return pausing(Op::if_else, if_argument::else_block + 1);
    case Flow::for_loop:
        return pausing(Op::for_loop, for_argument::body + 1);
    case Flow::while_loop:
        return pausing(Op::while_loop, while_argument::body + 1);
    case Flow::break_out:
        return pausing(Op::break_out, 1);
    case Flow::continue_loop:
        return pausing(Op::continue_loop, 1);
    case Flow::exit:
        return pausing(Op::exit, 0);
    case Flow::exit_returning:
        return pausing(Op::exit_returning, 1);
    case Flow::switch_cases:
        return pausing(Op::switch_cases, 1);
    default:
        // Pausing does not change what a block yields: the walker looks at it after each argument
        // and goes on.
        return {.op = Op::block, .pauses = flow > Flow::for_loop};
    }
}

// The operations singled out here write a variable or may skip their second argument.
Op math_op(Math math) {
    switch (math) {
    case Math::set_variable:
        return Op::set_variable;
    case Math::increment:
        return Op::increment;
    case Math::decrement:
        return Op::decrement;
    case Math::logical_and:
        return Op::logical_and;
    case Math::logical_or:
        return Op::logical_or;
    default:
        return Op::math;
    }
}

Shape shape_of(NodeKind kind, int id) {
    switch (kind) {
    case NodeKind::flow:
        return flow_shape(Flow{id});
    case NodeKind::math:
        // Pausing lets a logical `and` stop early: when its first argument is 0, the second is not
        // evaluated.
        return {.op = math_op(Math{id}),
                .pauses = Math{id} >= Math::logical_and,
                .most_arguments = max_command_arguments};
    case NodeKind::command:
        return {.op = Op::command, .most_arguments = max_command_arguments};
    case NodeKind::call:
        return {.op = Op::call};
    default:
        return {.op = kind > NodeKind::call ? Op::unknown_kind : Op::corrupt};
    }
}

// `words` runs from the node to the end of the code.
ScriptNode decode_node(std::span<const int> words, int locals) {
    if (!valid_index(words, node_word::id))
        return {};
    const NodeKind kind{words[node_word::kind]};
    const int id = words[node_word::id];
    // Plain values are settled before the argument count is looked at, since they need none and
    // may end the code.
    if (kind == NodeKind::number)
        return {.op = Op::number, .id = id};
    if (kind == NodeKind::global)
        return {.op = valid_index(global_vars, id) ? Op::global : Op::corrupt, .id = id};
    if (kind == NodeKind::local)
        return {.op = in_range_int(id, 0, locals - 1) ? Op::local : Op::corrupt, .id = id};
    if (!valid_index(words, node_word::argument_count))
        return {};

    const Shape shape = shape_of(kind, id);
    const int count = words[node_word::argument_count];
    const int room = size_of(words) - node_word::first_argument;
    // No minimum is below 0, so this refuses a negative count as well as one that runs past the
    // end of the code.
    if (!in_range_int(count, shape.fewest_arguments, min_int(shape.most_arguments, room)))
        return {};
    return {.op = shape.op,
            .pauses = shape.pauses,
            .argument_count = static_cast<std::uint16_t>(count),
            .id = id};
}

// The levels also end the recursion when a node contains itself. Random is left out because a
// shortcut that meets an error is walked again, which would draw twice. In `(x + y * 2) and 255`,
// the `and` is checked with 3 levels left, `+` with 2, `*` with 1 and `y` with 0.
bool is_shallow_expression(const ScriptNode& node, int levels) {
    if (is_plain(node.op))
        return true;
    return levels > 0 && node.op == Op::math && Math{node.id} != Math::random && node.argument_count == 2 &&
           is_shallow_expression(node.argument(0), levels - 1) &&
           is_shallow_expression(node.argument(1), levels - 1);
}

// The variable's id must be a literal, since the walker's shortcut reads it from the node
// unevaluated.
bool is_shallow_assignment(const ScriptNode& node) {
    return node.op == Op::set_variable && node.argument_count == 2 && node.argument(0).op == Op::number &&
           is_shallow_expression(node.argument(1), shallow_levels);
}

bool is_shallow_statement(const ScriptNode& node) {
    return is_shallow_expression(node, shallow_levels) || is_shallow_assignment(node);
}

// Such as the then-block of `if (x) then (y := y + 1)`.
bool is_shallow_block(const ScriptNode& node) {
    // With two statements, the first could take effect before the second met an error, and the
    // long way would then repeat it.
    return node.op == Op::block && node.argument_count == 1 && is_shallow_statement(node.argument(0));
}

} // namespace

std::vector<ScriptNode> decode_script_nodes(std::span<const int> code, int locals) {
    // Sized at the start because the targets point into it. Returning the vector keeps its buffer,
    // and so the pointers.
    std::vector<ScriptNode> nodes(code.size());
    for (int offset = 0; offset < size_of(code); ++offset) {
        nodes[offset] = decode_node(code.subspan(offset), locals);
        nodes[offset].target = valid_index(nodes, code[offset]) ? &nodes[code[offset]] : &nowhere;
    }
    for (ScriptNode& node : nodes)
        node.shallow = is_shallow_statement(node) || is_shallow_block(node);
    return nodes;
}

// Presumes that the node is corrupt, and tells from its kind which check of decode_node() it
// failed.
void report_corrupt_node(std::span<const int> code, int offset) {
    const auto corrupt = [](const std::string& text) { Scripterr(text, error_level::corrupt_script); };
    if (offset < 0 || offset >= size_of(code) - node_word::id)
        return corrupt(fmt::format("Illegal node offset {}", offset));

    const int kind = code[offset + node_word::kind];
    const int id = code[offset + node_word::id];
    if (NodeKind{kind} <= NodeKind::noop)
        corrupt(fmt::format("Illegal statement type {}", kind));
    else if (NodeKind{kind} == NodeKind::global)
        Scripterr(fmt::format("Illegal global variable id {}", id), error_level::bad_operation);
    else if (NodeKind{kind} == NodeKind::local)
        corrupt(fmt::format("Illegal local variable id {}", id));
    else
        corrupt(fmt::format("Illegal argument count for node {} {} at {}", kind, id, offset));
}
