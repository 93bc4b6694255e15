#include "script/tree_walker.h"

#include "script/command_table.h"
#include "script/debugger.h"
#include "script/errors.h"
#include "script/instance_stack.h"
#include "script/script_math.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

using enum ScriptState;

// What a step returns when it has saved the script's state and run other code. Its walker is then stale.
constexpr ScriptState handed_over = none;

// A node has more words in the code than it ever has on the stack, so a script needs no more stack than it
// has code, unless a node contains itself. That is found out only at the next descent, one node later.
int stack_words_for(const LoadedScript& script) {
    constexpr int room_for_missing_operands = 8;
    return 2 * size_of(script.code) + room_for_missing_operands;
}

// The second word of a switch on the stack.
enum Match { not_matched, matched, continued };

// At full speed, shallow nodes are carried out without descending into them.
enum class Pace { full_speed, single_step };

[[gnu::noinline]] void report_impossible(std::string_view text) {
    Scripterr(text, error_level::engine_fault);
}

int due_argument_offset(const ScriptInstance& instance) {
    return instance.script->code[instance.ip + node_word::first_argument + instance.argument_number];
}

[[gnu::noinline]] void report_corrupt_argument() {
    report_corrupt_node(top_instance().script->code, due_argument_offset(top_instance()));
}

[[gnu::noinline]] void report_cycle() {
    Scripterr(fmt::format("Node at {} contains itself", due_argument_offset(top_instance())),
              error_level::corrupt_script);
}

[[gnu::noinline]] void report_unknown_kind() {
    const CurrentNode node = top_instance().node;
    Scripterr(fmt::format("illegal kind {} {} in stnext", static_cast<int>(node.kind), node.id),
              error_level::corrupt_script);
}

// The arguments lie just above the top of the stack, where nothing has overwritten them yet.
[[gnu::noinline]] void call_script(int id, std::span<const int> arguments) {
    if (start_script_instance(id, RunningScript::calling, "indirect", ScriptNumber::id) ==
        ScriptStart::started)
        for (int index = 0; index < size_of(arguments); ++index)
            set_new_script_arg(index, arguments[index]);
}

// A working copy of an instance's position, which the compiler can keep in registers as long as no other
// function sees it. Each step returns the state that follows.
class Walker {
public:
    explicit Walker(ScriptInstance& instance)
        : instance_(instance), nodes_(instance.script->nodes.data()),
          locals_(script_heap.data() + instance.frame_base),
          local_count_(instance.frame_end - instance.frame_base), top_(script_value_stack.cursor),
          stack_limit_(script_value_stack.start + instance.stack_base + instance.script->code.size()),
          node_(nodes_ + instance.ip), argument_(instance.argument_number), depth_(instance.depth),
          result_(script_return_value) {}

    void save(ScriptState state) {
        instance_.state = state;
        instance_.ip = ip();
        instance_.argument_number = argument_;
        instance_.depth = depth_;
        instance_.node = {NodeKind{instance_.script->code[ip() + node_word::kind]}, node().id,
                          node().argument_count};
        script_value_stack.cursor = top_;
        script_return_value = result_;
    }

    // Takes plain arguments, and descends into the others, until a node is to be decided on.
    template <Pace pace>
    ScriptState evaluate() {
        for (;;) {
            const ScriptNode& child = node().argument(argument_);
            if (is_plain(child.op)) {
                if (accept(plain_value(child)) == next)
                    return next;
            } else if (pace == Pace::full_speed && child.shallow && take_shortcut(child)) {
                if (accept(result_) == next)
                    return next;
            } else if (const ScriptState state = descend(child); state != doarg) {
                return state;
            }
        }
    }

    // Hands the current node's value to the node above.
    ScriptState finish() {
        if (depth_ == 0)
            return done;
        ascend();
        return accept(result_);
    }

    template <Pace pace>
    ScriptState decide() {
        switch (node().op) {
        case Op::block:
            return has_arguments_left() ? doarg : yield(0);
        case Op::if_else:
            return decide_if();
        case Op::while_loop:
            return decide_while();
        case Op::for_loop:
            return decide_for<pace>();
        case Op::switch_cases:
            return decide_switch();
        case Op::logical_and:
            return decide_short_circuit(false);
        case Op::logical_or:
            return decide_short_circuit(true);
        default:
            return has_arguments_left() ? doarg : execute();
        }
    }

private:
    const ScriptNode& node() const { return *node_; }
    int ip() const { return static_cast<int>(node_ - nodes_); }
    bool has_arguments_left() const { return argument_ < node().argument_count; }

    int plain_value(const ScriptNode& plain) const {
        if (plain.op == Op::local)
            return locals_[plain.id];
        return plain.op == Op::number ? plain.id : global_vars[plain.id];
    }

    // Null for an id that names no variable.
    int* variable(int id) const {
        if (id >= 0)
            return id < global_var_count ? &global_vars[id] : nullptr;
        const int index = local_variable_id(id);
        return index < local_count_ ? &locals_[index] : nullptr;
    }

    ScriptState hand_over(ScriptState state, auto action) {
        save(state);
        action();
        return handed_over;
    }

    ScriptState fail(ScriptState state, auto report) {
        return hand_over(state, [&instance = instance_, report] {
            report();
            instance.state = error;
        });
    }

    ScriptState impossible(std::string_view text) {
        return fail(next, [text] { report_impossible(text); });
    }

    // Moving through the tree.

    ScriptState accept(int value) {
        *top_++ = value;
        ++argument_;
        if (!has_arguments_left() || node().pauses)
            return next;
        return doarg;
    }

    ScriptState descend(const ScriptNode& child) {
        if (child.op == Op::corrupt)
            return fail(doarg, report_corrupt_argument);
        if (top_ > stack_limit_)
            return fail(doarg, report_cycle);
        *top_++ = ip();
        *top_++ = argument_;
        ++depth_;
        node_ = &child;
        argument_ = 0;
        result_ = 0;
        return has_arguments_left() ? doarg : next;
    }

    void ascend() {
        --depth_;
        argument_ = *--top_;
        node_ = nodes_ + *--top_;
    }

    // Takes the current node's values off the stack, and returns the first. They stay readable for now.
    const int* pop_values() { return top_ -= values_after_arguments(node(), argument_); }

    ScriptState yield(int value) {
        pop_values();
        result_ = value;
        return returning;
    }

    // Flow.

    ScriptState decide_if() {
        if (argument_ == if_argument::then_block && top_[-1] == 0)
            accept(0);
        else if (argument_ == if_argument::else_block || !has_arguments_left())
            return yield(0);
        else if (argument_ > if_argument::else_block)
            return impossible("if statement overstepped bounds");
        return doarg;
    }

    ScriptState decide_while() {
        if (!has_arguments_left()) {
            pop_values();
            argument_ = 0;
            return next;
        }
        if (argument_ > while_argument::body)
            return impossible("while statement has jumped the curb");
        return argument_ == while_argument::body && top_[-1] == 0 ? yield(0) : doarg;
    }

    template <Pace pace>
    ScriptState decide_for() {
        const int* values = top_ - argument_;
        if (!has_arguments_left())
            return step_for<pace>(values);
        if (argument_ == for_argument::body)
            return test_for_end(values);
        if (argument_ == for_argument::start + 1)
            return set_variable(values[for_argument::variable], values[for_argument::start], doarg);
        return argument_ < for_argument::body ? doarg : impossible("for statement is being difficult");
    }

    // After the body. At full speed the end test follows at once; the debugger stops before it.
    template <Pace pace>
    ScriptState step_for(const int* values) {
        --top_;
        --argument_;
        const int id = values[for_argument::variable];
        const int step = values[for_argument::step];
        int* counter = variable(id);
        if (pace == Pace::single_step || !counter)
            return add_to_variable(id, step, next);
        *counter = wrapping_add(*counter, step);
        return has_for_ended(*counter, values) ? yield(0) : doarg;
    }

    ScriptState test_for_end(const int* values) {
        const int id = values[for_argument::variable];
        const int* counter = variable(id);
        const ScriptState then = has_for_ended(counter ? *counter : 0, values) ? yield(0) : doarg;
        return counter ? then : hand_over(then, [id] { read_script_var(id); });
    }

    static bool has_for_ended(int value, const int* values) {
        const int end = values[for_argument::end];
        const int step = values[for_argument::step];
        return (step > 0 && value > end) || (step < 0 && value < end);
    }

    // After its first argument a switch keeps its value, a Match and the value of the latest argument.
    ScriptState decide_switch() {
        if (!has_arguments_left())
            return yield(0);
        if (argument_ == 1)
            *top_++ = not_matched;
        if (argument_ <= 1)
            return doarg;

        int& match = top_[-2];
        if (match == matched)
            return yield(0);
        if (match == continued || top_[-1] == top_[-3])
            match = matched;
        while (has_arguments_left() && !switch_wants_argument(match == matched))
            ++argument_;
        if (!has_arguments_left())
            return yield(0);
        --top_;
        return doarg;
    }

    // Before a match it wants case values and its last argument, which is the default; after one, a block.
    bool switch_wants_argument(bool has_matched) const {
        const Op op = node().argument(argument_).op;
        if (op == Op::corrupt)
            return true; // to be reported
        const bool is_block = is_flow(op);
        return has_matched ? is_block : !is_block || argument_ == node().argument_count - 1;
    }

    // Leaves that many do-blocks; the node around the last one then has it for evaluated.
    ScriptState unwind(int blocks) {
        while (blocks > 0 && depth_ > 0) {
            ascend();
            top_ -= values_before_argument(node(), argument_);
            blocks -= node().op == Op::block && Flow{node().id} == Flow::do_block;
        }
        return finish();
    }

    bool at_loop() const { return node().op == Op::for_loop || node().op == Op::while_loop; }

    ScriptState break_out(int blocks) {
        const ScriptState state = unwind(blocks);
        return state != done && at_loop() ? yield(0) : state;
    }

    ScriptState continue_loop(int blocks) {
        const ScriptState state = unwind(blocks);
        if (state == done || at_loop())
            return state;
        if (node().op != Op::switch_cases) {
            --top_; // The block runs again.
            --argument_;
        } else if (argument_ > 1) {
            top_[-2] = continued;
            top_[-1] = 0;
        }
        return state;
    }

    // Math.

    ScriptState decide_short_circuit(bool decisive) {
        if (!has_arguments_left())
            return execute();
        return argument_ == 1 && (top_[-1] != 0) == decisive ? yield(decisive) : doarg;
    }

    // Clears `defined` when an operation has no result. The operations have no effects, so those after it
    // may as well be computed.
    template <int levels>
    int shallow_value(const ScriptNode& expression, bool& defined) const {
        if constexpr (levels > 0) {
            if (expression.op == Op::math) {
                const int a = shallow_value<levels - 1>(expression.argument(0), defined);
                const int b = shallow_value<levels - 1>(expression.argument(1), defined);
                return script_math(Math{expression.id}, a, b, defined);
            }
        }
        return plain_value(expression);
    }

    // False, with nothing done, when the node holds an error. That is then met the long way, which leaves
    // the script where the error dialog and the debugger expect it.
    bool take_shortcut(const ScriptNode& shallow) {
        if (shallow.op != Op::block)
            return carry_out(shallow);
        if (!carry_out(shallow.argument(0)))
            return false;
        result_ = 0;
        return true;
    }

    // A shallow expression or assignment.
    bool carry_out(const ScriptNode& statement) {
        const bool assigns = statement.op == Op::set_variable;
        bool defined = true;
        const int value = shallow_value<shallow_levels>(assigns ? statement.argument(1) : statement, defined);
        if (!defined)
            return false;
        if (assigns) {
            int* target = variable(statement.argument(0).id);
            if (!target)
                return false;
            *target = value;
        }
        result_ = value;
        return true;
    }

    ScriptState compute(Math operation, int a, int b) {
        bool defined = true;
        const int result = script_math(operation, a, b, defined);
        if (!defined)
            return hand_over(returning, [=] { report_math_error(operation, a, b); });
        result_ = result;
        return returning;
    }

    ScriptState set_variable(int id, int value, ScriptState then) {
        int* target = variable(id);
        if (!target)
            return hand_over(then, [=] { write_script_var(id, value); });
        *target = value;
        return then;
    }

    ScriptState add_to_variable(int id, int amount, ScriptState then) {
        int* target = variable(id);
        if (!target)
            return hand_over(then, [id] { write_script_var(id, read_script_var(id)); });
        *target = wrapping_add(*target, amount);
        return then;
    }

    // Carries out a node whose arguments have all been evaluated.
    ScriptState execute() {
        const int id = node().id;
        const int count = argument_;
        top_[0] = top_[1] = 0; // for missing operands
        top_ -= count;
        const int* values = top_;

        switch (node().op) {
        case Op::math:
        case Op::logical_and:
        case Op::logical_or:
            return compute(Math{id}, values[0], values[1]);
        case Op::set_variable:
            result_ = values[1];
            return set_variable(values[0], values[1], returning);
        case Op::increment:
            return add_to_variable(values[0], values[1], returning);
        case Op::decrement:
            return add_to_variable(values[0], wrapping_neg(values[1]), returning);

        case Op::set_return_value:
            instance_.return_value = values[count - 1];
            return returning;
        case Op::exit_returning:
            instance_.return_value = values[count - 1];
            return done;
        case Op::exit:
            return done;
        case Op::break_out:
            return break_out(values[count - 1]);
        case Op::continue_loop:
            return continue_loop(values[count - 1]);
        case Op::command:
            return hand_over(returning, [=] { game_command_dispatch(id, std::span(values, count)); });
        case Op::call:
            return hand_over(returning, [=] { call_script(id, std::span(values, count)); });
        default:
            return fail(returning, report_unknown_kind);
        }
    }

    ScriptInstance& instance_;
    const ScriptNode* nodes_;
    int* locals_;
    int local_count_;
    int* top_;
    const int* stack_limit_;
    const ScriptNode* node_;
    int argument_;
    int depth_;
    int result_;
};

// After a command, a call or an error, as the interpreter's loop would go on: with the same script on top,
// still in the cache and in the middle of its tree, and no debugger stepping (an error dialog may start it).
bool walks_on(const ScriptInstance& instance) {
    const ScriptState state = instance.state;
    return scripts_running() && &top_instance() == &instance && instance.script &&
           (state == doarg || state == next || state == returning) &&
           (debugger_mode & debugger_bit::stepping) == 0;
}

} // namespace

void enter_root(ScriptInstance& instance) {
    const LoadedScript& script = *instance.script;
    script_return_value = 0;
    intbuf_reserve(script_value_stack, stack_words_for(script));

    const bool root_is_flow = instance.node.kind == NodeKind::flow;
    const bool corrupt = script.nodes[0].op == Op::corrupt;
    if (!root_is_flow)
        Scripterr(fmt::format("Root script command not flow, but {}", static_cast<int>(instance.node.kind)),
                  error_level::corrupt_script);
    else if (corrupt)
        report_corrupt_node(script.code, 0);
    instance.state = root_is_flow && !corrupt ? next : error;
}

[[gnu::flatten]] void walk_script(ScriptInstance& instance) {
    do {
        Walker walker(instance);
        ScriptState state = instance.state;
        while (state != handed_over && state != done) {
            if (state == doarg)
                state = walker.evaluate<Pace::full_speed>();
            if (state == next)
                state = walker.decide<Pace::full_speed>();
            if (state == returning)
                state = walker.finish();
        }
        if (state == done)
            return walker.save(done);
    } while (walks_on(instance));
}

void step_script(ScriptInstance& instance) {
    Walker walker(instance);
    const ScriptState state = instance.state == doarg  ? walker.evaluate<Pace::single_step>()
                              : instance.state == next ? walker.decide<Pace::single_step>()
                                                       : walker.finish();
    if (state != handed_over)
        walker.save(state);
}
