/*
 * Rebuilds one line of text from a script instance and its part of the value stack.
 * script_trail_text walks from the current node out to the root: at each depth it takes the node's
 * values and the saved position of the node around it off a view of the stack, and makes a Level
 * of them. node_name and progress turn the Level into text, which goes in front of what is there
 * already. The stack itself is not changed, and if the sizes do not add up, a diagnostic goes
 * through Scripterr.
 */
#include "script/debugger_trail.h"

#include "foundation/numbers.h"
#include "gamedata/record_names.h"
#include "script/command_names.h"
#include "script/errors.h"
#include "script/instance_stack.h"

#include <fmt/core.h>

namespace {

// Indexed by flow id. The empty entries keep the later names at their ids, and name_from writes
// such a gap as "flow8".
constexpr std::array<std::string_view, 16> flow_names = {
    "do", "", "",      "return", "if",       "then", "else",       "for",
    "",   "", "while", "break",  "continue", "exit", "exitreturn", "switch"};

constexpr std::array<std::string_view, 26> math_names = {
    "random", "exponent", "mod",    "divide", "multiply", "subtract", "add",  "xor",    "or",
    "and",    "equal",    "!equal", "<<",     ">>",       "<=",       ">=",   "setvar", "inc",
    "dec",    "not",      "&&",     "||",     "^^",       "abs",      "sign", "sqrt"};

// A node that the script is inside.
struct Level {
    const LoadedScript& script;
    int offset;
    int argument_number;
    std::span<const int> values; // what it has on the stack

    const ScriptNode& node() const { return script.nodes[offset]; }
    NodeKind kind() const { return NodeKind{script.code[offset + node_word::kind]}; }
    bool evaluated(int count) const { return argument_number >= count; }

    // Null when there is none.
    const ScriptNode* argument() const {
        return evaluated(node().argument_count) ? nullptr : &node().argument(argument_number);
    }
};

std::string name_from(std::span<const std::string_view> names, std::string_view family, int id) {
    return valid_index(names, id) && !names[id].empty() ? std::string(names[id])
                                                        : fmt::format("{}{}", family, id);
}

std::string node_name(const Level& level) {
    const int id = level.node().id;
    switch (level.kind()) {
    case NodeKind::flow:
        return level.offset == 0 ? script_name(level.script.id) : name_from(flow_names, "flow", id);
    case NodeKind::math:
        return name_from(math_names, "math", id);
    case NodeKind::command:
        return script_command_name(id);
    case NodeKind::call:
        return script_name(id);
    default:
        return fmt::format("kind{}", static_cast<int>(level.kind()));
    }
}

std::string variable_name(const LoadedScript& script, int id) {
    return id < 0 ? local_variable_name(script, local_variable_id(id)) : fmt::format("global{}", id);
}

// The values of the first `count` arguments, as far as they are known.
std::string argument_list(const Level& level, int count) {
    // For these nodes the first value is the id of a variable and not its content, so it is shown
    // as a name.
    const Op op = level.node().op;
    const bool names_variable =
        op == Op::for_loop || op == Op::set_variable || op == Op::increment || op == Op::decrement;
    if (level.values.empty() && level.argument_number > 0)
        return "(...)"; // The node has taken them off the stack.

    std::string text = "(";
    // With one of two arguments known, as in "add(5,", the comma is written already, but the
    // bracket stays open until argument_number reaches `count`.
    for (int i = 0; i < min_int(count, size_of(level.values)); ++i) {
        const int value = level.values[i];
        text += i == 0 && names_variable ? variable_name(level.script, value) : std::to_string(value);
        if (i + 1 < count)
            text += ',';
    }
    return level.evaluated(count) ? text + ')' : text;
}

// The blank after a closed bracket sets off the inner node, as in "if(1) then". While the test is
// still being worked out, the inner node follows the open bracket directly.
std::string conditions(const Level& level, int count) {
    return argument_list(level, count) + (level.evaluated(count) ? " " : "");
}

// argument_number counts from 0, so a block at argument 1 of 3 shows ":2/3 ".
std::string block_progress(const Level& level) {
    const int count = level.node().argument_count;
    if (level.evaluated(count))
        return "() ";
    return count == 1 ? ": " : fmt::format(":{}/{} ", level.argument_number + 1, count);
}

std::string switch_progress(const Level& level) {
    const ScriptNode* argument = level.argument();
    if (level.argument_number == 0 || !argument)
        return conditions(level, 1);
    // An argument is still due here, so this holds for the last one alone: of 4 arguments, number
    // 3 gives "else ".
    const bool is_last = level.evaluated(level.node().argument_count - 1);
    return conditions(level, 1) + (is_last ? "else " : argument->op == Op::block ? "case() " : "case ");
}

std::string progress(const Level& level) {
    switch (level.node().op) {
    case Op::block:
        return block_progress(level);
    case Op::if_else:
        return conditions(level, if_argument::then_block);
    case Op::while_loop:
        return conditions(level, while_argument::body);
    case Op::for_loop:
        return conditions(level, for_argument::body);
    case Op::switch_cases:
        return switch_progress(level);
    default:
        return argument_list(level, level.node().argument_count);
    }
}

// The interpreter takes plain values without entering them, so one shows only while it is due.
std::string due_plain_value(const Level& level) {
    const ScriptNode* argument = level.argument();
    if (!argument || !is_plain(argument->op))
        return "";
    if (argument->op == Op::number)
        return std::to_string(argument->id);
    return variable_name(level.script,
                         argument->op == Op::local ? local_variable_id(argument->id) : argument->id);
}

// In doarg the argument at argument_number has no value on the stack yet; in next the count comes
// from values_after_arguments. In other states the node counts as having none.
int values_of_current_node(const ScriptInstance& instance) {
    const ScriptNode& node = instance.script->nodes[instance.ip];
    if (instance.state == ScriptState::doarg)
        return values_before_argument(node, instance.argument_number);
    return instance.state == ScriptState::next ? values_after_arguments(node, instance.argument_number) : 0;
}

// The instances share one value stack. A slot's part ends where that of the next slot begins, or
// at the top of the stack for the topmost instance.
std::span<const int> stack_of(int slot) {
    const int end = slot < current_script ? script_instances[slot + 1].stack_base : value_stack_height();
    return {script_value_stack.start + script_instances[slot].stack_base, script_value_stack.start + end};
}

void report_stack(std::string_view fault, int count) {
    Scripterr(fmt::format("script debugger failed to read script state: stack {} {}", fault, count),
              error_level::diagnostic);
}

} // namespace

// In a script with 2 arguments, index 1 is "arg1" and index 2 is "var0".
std::string local_variable_name(const LoadedScript& script, int index) {
    if (script.arguments == any_argument_count)
        return fmt::format("local{}", index);
    return index < script.arguments ? fmt::format("arg{}", index)
                                    : fmt::format("var{}", index - script.arguments);
}

std::string script_trail_text(int slot) {
    ScriptInstance& instance = script_instances[slot];
    if (!ensure_script_loaded(instance, ScriptUse::uncounted))
        return "";
    if (instance.state == ScriptState::read)
        return script_name(instance.id);

    std::span<const int> stack = stack_of(slot);
    std::string trail;
    int offset = instance.ip;
    int argument_number = instance.argument_number;
    int values = values_of_current_node(instance);
    for (int depth = instance.depth; depth >= 0; --depth) {
        // Below the values of each node except the root lies the saved position of the node around
        // it: its offset, then its argument number. If a position takes 2 words and the node has 1
        // value, `words` is 3, and `stack.last(words)` starts at the offset. It has to be read
        // before the stack is shortened at the end of the pass.
        const int words = values + (depth > 0 ? saved_position_words : 0);
        if (words > size_of(stack)) {
            report_stack("underflow", words - size_of(stack));
            return trail;
        }
        const Level level{*instance.script, offset, argument_number, stack.last(values)};
        if (depth == instance.depth && instance.state == ScriptState::next)
            trail = due_plain_value(level);
        trail.insert(0, node_name(level) + progress(level));

        if (depth > 0) {
            offset = stack.last(words)[0];
            argument_number = stack.last(words)[1];
            values = values_before_argument(instance.script->nodes[offset], argument_number);
        }
        stack = stack.first(stack.size() - words);
    }
    // The root has no saved position below it, so by now the whole part of this slot should be
    // used up.
    if (!stack.empty())
        report_stack("garbage", size_of(stack));
    return trail;
}
