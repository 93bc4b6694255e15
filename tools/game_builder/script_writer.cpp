/*
 * Flattens a script's tree into 32-bit words followed by a string table, and enters the result in
 * the game definition. emit() walks the tree recursively and gathers code, literals and the number
 * of locals in one Assembly, from which compiled() then writes header, code and strings.
 * add_script() stores the file under the lowest free id, and add_trigger() appends to a separate
 * lookup table. Nothing is written to disk here.
 */
#include "game_builder/script_writer.h"

#include "foundation/little_endian.h"
#include "foundation/records.h"
#include "game_builder/game_def.h"
#include "gamedata/record_strings.h"

namespace script_writer {
namespace {

constexpr int word_size = 4;

struct Assembly {
    std::vector<int> code;
    std::string string_table;
    int locals = 0;
};

// Returns the literal's offset in words.
int add_literal(std::string& table, const std::string& text) {
    const int offset = size_of(table) / word_size;
    append_int32(table, size_of(text));
    table += text;
    // Zeros fill the last word, so that offsets can count whole words. "Hello" takes 4 + 5 + 3 =
    // 12 bytes, which puts the next literal 3 words further on.
    table.append(floor_mod(-size_of(text), word_size), '\0');
    return offset;
}

bool assigns_variable(const Expr& node) {
    // A range test: it needs the assigning operations to stay next to each other in Math.
    if (node.kind == NodeKind::math)
        return Math{node.id} >= Math::set_variable && Math{node.id} <= Math::decrement;
    return node.kind == NodeKind::flow && Flow{node.id} == Flow::for_loop;
}

// The local that a node reads or assigns to; negative for none.
int local_named_by(const Expr& node) {
    if (node.kind == NodeKind::local)
        return node.id;
    if (assigns_variable(node) && !node.arguments.empty() && node.arguments[0].kind == NodeKind::number)
        return local_variable_id(node.arguments[0].id);
    return -1;
}

// Returns the node's offset.
int emit(Assembly& assembly, const Expr& node) {
    std::vector<int>& code = assembly.code;
    const int offset = size_of(code);
    // An index becomes a count: using local 3 asks for at least 4 locals, and the -1 for none asks
    // for 0.
    assembly.locals = max_int(assembly.locals, local_named_by(node) + 1);
    code.push_back(static_cast<int>(node.kind));
    code.push_back(node.literal ? add_literal(assembly.string_table, *node.literal) : node.id);
    if (node.kind == NodeKind::number || node.kind == NodeKind::global || node.kind == NodeKind::local)
        return offset;

    code.push_back(size_of(node.arguments));
    // The slots for the arguments' offsets are reserved before any argument is emitted, since the
    // arguments append their own code behind them. For a node at offset 0 with two arguments, the
    // first argument starts at word 5.
    code.resize(code.size() + node.arguments.size());
    for (int number = 0; number < size_of(node.arguments); ++number) {
        // Kept in a variable because the recursion can move the vector's storage; the slot must be
        // looked up afterwards.
        const int argument = emit(assembly, node.arguments[number]);
        code[offset + node_word::first_argument + number] = argument;
    }
    return offset;
}

// Returns the record's number.
int append_script_record(std::string& lump, int script_id, std::string_view name) {
    ScriptRecord record{};
    record[script_id_word] = script_id;
    string_to_intbuf_packed(name, record, script_name_word, script_name_limit);
    const std::string bytes = encode_words(record);
    lump += bytes;
    return size_of(lump) / size_of(bytes) - 1;
}

std::string script_file_name(int id) {
    return std::to_string(id) + ".kvz";
}

} // namespace

std::string compiled(const ScriptDef& script) {
    // Arguments are the first locals, so there are at least as many locals as arguments. emit()
    // may raise the number, and has to run before the header is written.
    Assembly assembly{.locals = max_int(script.locals, script.arguments)};
    emit(assembly, do_(script.body));

    const int code_end = script_header::full_length + word_size * size_of(assembly.code);
    std::string file;
    append_int16(file, script_header::full_length);
    append_int16(file, assembly.locals);
    append_int16(file, script.arguments);
    append_int16(file, newest_script_version);
    // The byte position of the string table, or 0 if the script has no literals.
    append_int32(file, assembly.string_table.empty() ? 0 : code_end);
    for (const int word : assembly.code)
        append_int32(file, word);
    return file + assembly.string_table;
}

int next_script_id(const GameDef& game) {
    int id = 1;
    // The search starts at 1 and takes the first gap, so the answer holds only until another
    // script file is added.
    while (game.script_files.contains(script_file_name(id)))
        ++id;
    return id;
}

int add_script(GameDef& game, const ScriptDef& script) {
    const int id = next_script_id(game);
    game.script_files[script_file_name(id)] = compiled(script);
    // A script without a name gets its file but no entry in the list.
    if (!script.name.empty())
        append_script_record(game.extra_lumps["plotscr.lst"], id, script.name);
    return id;
}

int add_trigger(GameDef& game, int script_id, std::string_view name) {
    // Record numbers start at 0, so the first entry in an empty table gets first_trigger_id
    // itself.
    return first_trigger_id + append_script_record(game.extra_lumps["lookup1.bin"], script_id, name);
}

} // namespace script_writer
