/*
 * Turns a script file into a LoadedScript: it finds the file, reads a header of variable length,
 * checks the sizes, and then reads and decodes the code. Each failure is reported through refuse()
 * and yields nothing, so a caller never receives a partly read script. Offsets in the file count
 * bytes, while those in the result count words from the start of the code.
 */
#include "script/script_file.h"

#include "foundation/binary_file.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/little_endian.h"
#include "foundation/numbers.h"
#include "script/errors.h"

#include <fmt/core.h>

namespace {

constexpr int shortest_file = 10;
constexpr int shortest_header = script_header::arguments;

struct Header {
    int length = 0;
    int locals = 0;
    int arguments = any_argument_count;
    int version = 0;
    int string_table = 0; // in bytes from the start of the file

    int word_size() const { return version > 0 ? 4 : 2; }
};

// The header's own length says which fields exist; a field beyond it keeps its default. Counts are
// clamped, so that given arguments never exceed the locals.
Header parse_header(std::string_view bytes) {
    Header header{.length = int16_at(bytes, script_header::length),
                  .locals = clamp_int(int16_at(bytes, script_header::locals), 0, max_script_locals)};
    if (header.length >= script_header::arguments + 2)
        header.arguments = clamp_int(int16_at(bytes, script_header::arguments), 0, header.locals);
    if (header.length >= script_header::version + 2)
        header.version = int16_at(bytes, script_header::version);
    // A header that ends two bytes into this field holds a 16-bit offset, and one of full length
    // holds a 32-bit offset.
    if (header.length == script_header::string_table + 2)
        header.string_table = int16_at(bytes, script_header::string_table);
    else if (header.length >= script_header::full_length)
        header.string_table = int32_at(bytes, script_header::string_table);
    return header;
}

File open_script_file(int id) {
    const std::string name = std::to_string(id);
    // The first readable file wins, so a script among the temporary files overrides the one in the
    // game's own data.
    for (const std::string& path :
         {temp_file(name + ".kvz"), temp_file(name + ".kvx"), working_lump(name + ".kvx")})
        if (file_can_read(path))
            return {path, FileMode::read};
    return {};
}

std::vector<int> read_code(File& file, const Header& header, std::size_t words) {
    const int word_size = header.word_size();
    // The code begins where the header says that it ends, not where reading the header has
    // stopped.
    file.seek(header.length);
    const std::string bytes = file.read_bytes(words * word_size);
    std::vector<int> code(words);
    // Words of either size are widened to int, so everything after this deals with one format.
    for (std::size_t i = 0; i < words; ++i)
        code[i] = word_size == 2 ? int16_at(bytes, i * word_size) : int32_at(bytes, i * word_size);
    return code;
}

std::size_t fingerprint_of(const LoadedScript& script) {
    const std::string_view bytes(reinterpret_cast<const char*>(script.code.data()),
                                 script.code.size() * sizeof(int));
    // The locals are added because a change in their number would shift the frames of a running
    // script even if the code stayed the same.
    return std::hash<std::string_view>{}(bytes) + script.locals;
}

template <typename... Values>
std::nullopt_t refuse(fmt::format_string<const Values&...> format, const Values&... values) {
    Scripterr(fmt::format(format, values...), error_level::corrupt_script);
    return std::nullopt;
}

} // namespace

std::optional<LoadedScript> read_script_file(int id) {
    File file = open_script_file(id);
    if (!file)
        return refuse("script id {} does not exist", id);
    const std::int64_t bytes = file.size();
    if (bytes < shortest_file)
        return refuse("script {} corrupt ({} bytes)", id, bytes);

    const Header header = parse_header(file.read_bytes(script_header::full_length));
    if (header.length < shortest_header)
        return refuse("script {} is corrupt (header length {})", id, header.length);
    if (header.version > newest_script_version)
        return refuse("script {} is in an unsupported format", id);

    // With a header of 12 bytes and words of 4, byte 52 is word 10. The division drops an
    // incomplete word at the end of the file.
    const auto words_up_to = [&](std::int64_t offset) {
        return (offset - header.length) / header.word_size();
    };
    const std::int64_t words = words_up_to(bytes);
    // The code must hold at least the head of its root node, which push_instance() reads without
    // checking.
    if (words < node_word::first_argument)
        return refuse("script {} corrupt ({} bytes)", id, bytes);
    // The percentage is rounded up: 70000 words give 106 - 99, so 7%.
    if (words > max_script_words)
        return refuse("Script {} exceeds maximum size by {}%", id, words * 100 / max_script_words - 99);
    // 0 means that there is no string table. Otherwise it may begin at the very end of the code at
    // the latest, which also keeps the offset small enough for an int.
    const std::int64_t string_table = header.string_table == 0 ? 0 : words_up_to(header.string_table);
    if (string_table < 0 || string_table > words)
        return refuse("Script {} corrupt; bad string table offset", id);

    LoadedScript script{.id = id,
                        .code = read_code(file, header, words),
                        .locals = header.locals,
                        .arguments = header.arguments,
                        .string_table = static_cast<int>(string_table)};
    script.nodes = decode_script_nodes(script.code, script.locals);
    script.fingerprint = fingerprint_of(script);
    return script;
}
