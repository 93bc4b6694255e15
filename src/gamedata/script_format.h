// Compiled scripts: trees of nodes, stored as words.
#pragma once

#include <array>

// A node is its kind and its id or value. All but the plain kinds (number, global, local) go on with an
// argument count and the word offset of each argument. The root lies at word 0.
namespace node_word {
constexpr int kind = 0;
constexpr int id = 1;
constexpr int argument_count = 2;
constexpr int first_argument = 3;
} // namespace node_word

// Files may hold any other value as well, in all three enumerations.
enum class NodeKind { noop, number, flow, global, local, math, command, call };

enum class Flow {
    do_block = 0,
    set_return_value = 3,
    if_else = 4,
    then_block = 5,
    else_block = 6,
    for_loop = 7,
    while_loop = 10,
    break_out = 11,
    continue_loop = 12,
    exit = 13,
    exit_returning = 14,
    switch_cases = 15,
};

enum class Math {
    random,
    exponent,
    modulus,
    divide,
    multiply,
    subtract,
    add,
    bit_xor,
    bit_or,
    bit_and,
    equal,
    not_equal,
    less,
    greater,
    at_most,
    at_least,
    set_variable,
    increment,
    decrement,
    logical_not,
    logical_and,
    logical_or,
    logical_xor,
    absolute,
    sign,
    square_root,
};

// Where a script names a variable by a number, globals are themselves and locals count down from -1.
// The mapping is its own inverse.
constexpr int local_variable_id(int index) {
    return ~index;
}

// Byte offsets in the header of a script's file. A short header lacks the later fields.
namespace script_header {
constexpr int length = 0;
constexpr int locals = 2;
constexpr int arguments = 4;
constexpr int version = 6;
constexpr int string_table = 8;
constexpr int full_length = 12;
} // namespace script_header

constexpr int newest_script_version = 2;

// "plotscr.lst", which names the scripts, and the lookup tables of triggers share one kind of record.
using ScriptRecord = std::array<int, 20>;
constexpr int script_id_word = 0;
constexpr int script_name_word = 1;
constexpr int script_name_limit = 36;

// The trigger number of a lookup table's first record. Lower numbers are script ids.
constexpr int first_trigger_id = 16384;

// Games keep trigger numbers in signed 16-bit words, so a lookup table holds no more records than this.
constexpr int most_trigger_records = 32768 - first_trigger_id;
