/*
 * Turns strings into single-line text and back, and uses that to store string lists with one
 * string per line. Decoding runs each character through a small state machine: a backslash leads
 * to take_code_letter, which either finishes the code or hands over to take_code_digit for a
 * number. Escaping makes the reverse choice for each character, so the two directions share the
 * letter tables.
 */
#include "gamedata/backslash_codes.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "foundation/strings.h"

namespace {

// The letters that stand for characters, and those characters.
constexpr std::string_view code_letters = "\\nrt";
// Paired by index with code_letters, in both directions: index 1 is the letter n here and a
// newline there. Keep the two the same length and in the same order.
constexpr std::string_view coded_characters = "\\\n\r\t";

constexpr int code_digits = 3;

// The numbers appear in the log.
enum class Mode { plain = 0, after_backslash = 1, in_number = 2 };

struct Decoder {
    std::string_view input;
    std::string output{};
    std::string digits{};
    Mode mode = Mode::plain;
};

// An unknown letter is kept along with its backslash, so \q stays \q. Numbers must start with 0, 1
// or 2, so \300 is kept as text too.
void take_code_letter(Decoder& decoder, char c) {
    decoder.mode = Mode::plain;
    if (const auto letter = code_letters.find(c); letter != std::string_view::npos) {
        decoder.output += coded_characters[letter];
    } else if (in_range_int(c, '0', '2')) {
        decoder.digits = c;
        decoder.mode = Mode::in_number;
    } else {
        decoder.output += {'\\', c};
    }
}

// The third digit, or the first character that is no digit, ends the number. \065 gives A; \256
// exceeds 255 and is dropped; in \06x the x is dropped along with the digits.
void take_code_digit(Decoder& decoder, char c) {
    const bool is_digit = in_range_int(c, '0', '9');
    decoder.digits += c;
    if (is_digit && size_of(decoder.digits) < code_digits)
        return;
    decoder.mode = Mode::plain;
    const int code = parse_leading_int(decoder.digits);
    if (is_digit && code <= 0xFF)
        decoder.output += static_cast<char>(code);
    else
        debug("Bogus backslash ascii code in string \"{}\"", decoder.input);
}

} // namespace

std::string decode_backslash_codes(std::string_view text) {
    Decoder decoder{.input = text};
    for (const char c : text) {
        if (decoder.mode == Mode::after_backslash)
            take_code_letter(decoder, c);
        else if (decoder.mode == Mode::in_number)
            take_code_digit(decoder, c);
        else if (c == '\\')
            decoder.mode = Mode::after_backslash;
        else
            decoder.output += c;
    }
    if (decoder.mode != Mode::plain)
        debug("decode_backslash_codes: exited while parsing a backslash code (mode={})",
              static_cast<int>(decoder.mode));
    return decoder.output;
}

std::string escape_backslash_codes(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        // This test must come before the printable range, which contains the backslash itself.
        if (const auto letter = coded_characters.find(c); letter != std::string_view::npos)
            escaped += {'\\', code_letters[letter]};
        else if (in_range_int(c, ' ', '~'))
            escaped += c;
        else
            escaped += fmt::format("\\{:03}", static_cast<int>(c));
    }
    return escaped;
}

void savestringlist(std::span<const std::string> list, std::string_view path) {
    std::string content;
    for (const std::string& text : list)
        content += escape_backslash_codes(text) + '\n';
    write_whole_file(path, content);
}

void loadstringlist(std::vector<std::string>& list, std::string_view path) {
    const auto content = read_whole_file(path);
    if (!content) {
        // An empty list gains one empty string here, so the caller finds at least one element.
        list.resize(1);
        return;
    }
    // Split before decoding; otherwise a decoded \n would break one string into two.
    list = split_lines(*content);
    for (std::string& line : list)
        line = decode_backslash_codes(line);
}
