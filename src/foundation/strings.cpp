/*
 * Handles text byte by byte: letter case, trimming, reading numbers, searching, replacing,
 * wrapping and splitting. The lenient number readers share their steps: blanks are skipped, an
 * announced base is looked for, a sign is taken, and digits are read up to the first foreign
 * character. Functions that build text return new strings, but the trimming ones return views into
 * the caller's text, valid no longer than that text, and replace_substring edits its argument in
 * place. No state is kept between calls.
 */
#include "foundation/strings.h"

#include "foundation/numbers.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

constexpr auto not_found = std::string_view::npos;
constexpr int glyph_width = 8;
constexpr int last_line_pixel = 319;

constexpr char lower_case(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char upper_case(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string map_chars(std::string_view text, auto change) {
    std::string result(text);
    for (char& c : result)
        c = change(c);
    return result;
}

std::optional<int> digit_value(char c, int base) {
    // Only the first `base` characters of the list count as digits, so 'F' is 15 in base 16 and
    // nothing in base 10.
    const auto value = std::string_view("0123456789abcdef").substr(0, base).find(lower_case(c));
    return value == not_found ? std::nullopt : std::optional(static_cast<int>(value));
}

int leading_digits(std::string_view text, int base) {
    int value = 0;
    for (const char c : text) {
        const auto digit = digit_value(c, base);
        if (!digit)
            break;
        // Wraps where plain int arithmetic would overflow, which is undefined: "4294967295" ends
        // as -1.
        value = wrapping_add(wrapping_mul(value, base), *digit);
    }
    return value;
}

// The base that a leading "&H", "&O" or "&B" announces.
std::optional<int> announced_base(std::string_view text) {
    if (text.size() < 2 || text[0] != '&')
        return std::nullopt;
    switch (lower_case(text[1])) {
    case 'h':
        return 16;
    case 'o':
        return 8;
    case 'b':
        return 2;
    default:
        return std::nullopt;
    }
}

// Removes a leading sign and tells whether it was a minus.
bool take_sign(std::string_view& text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    return negative;
}

} // namespace

std::string to_lower(std::string_view text) {
    return map_chars(text, lower_case);
}

std::string to_upper(std::string_view text) {
    return map_chars(text, upper_case);
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, lower_case, lower_case);
}

std::string_view trim_left(std::string_view text) {
    // Text of blanks only gives npos, which min turns into the size, since substr throws for a
    // position beyond the end.
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string_view trim_right(std::string_view text) {
    // When nothing but blanks is found, npos + 1 wraps to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string_view trim(std::string_view text) {
    return trim_left(trim_right(text));
}

int parse_leading_int(std::string_view text) {
    text = trim_left(text);
    // The base is looked for before the sign, so "&HFF" gives 255 but "-&HFF" gives 0: behind a
    // sign only decimal digits are read.
    if (const auto base = announced_base(text))
        return leading_digits(text.substr(2), *base);
    const bool negative = take_sign(text);
    const int value = leading_digits(text, 10);
    return negative ? wrapping_neg(value) : value;
}

double parse_leading_double(std::string_view text) {
    text = trim_left(text);
    if (announced_base(text))
        return parse_leading_int(text);
    const bool negative = take_sign(text);
    double value = 0;
    // from_chars alone would also take a second sign, "inf" and "nan".
    if (text.find_first_of("0123456789.") == 0) {
        // from_chars stops at the first character it cannot use, so changing a "d" in trailing
        // words does no harm: "1.5D3" gives 1500 and "5 days" gives 5.
        std::string number = to_lower(text);
        replace_substring(number, "d", "e", 1); // both letters announce an exponent
        std::from_chars(number.data(), number.data() + number.size(), value);
    }
    return negative ? -value : value;
}

bool is_integer_string(std::string_view text) {
    // One more digit changes the value only if the reading got to the end.
    const int value = parse_leading_int(text);
    // "12" gives 12 and then 121, while "12x" gives 12 twice. Text without digits gives 0 both
    // times, so a value of 0 proves nothing and "0" is compared as text.
    return text == "0" || (value != 0 && value != parse_leading_int(std::string(text) + '1'));
}

int string_to_int(std::string_view text, int fallback) {
    text = trim_left(text);
    // Unlike the lenient reading, this turns away a "+", a "&H" and anything behind the digits,
    // even a blank. A number that is too long still wraps.
    if (text.empty() || text.find_first_not_of("0123456789", text.starts_with('-') ? 1 : 0) != not_found)
        return fallback;
    return parse_leading_int(text);
}

std::string pad_string(std::string_view text, std::string_view fill, int length) {
    std::string result(text.substr(0, max_int(length, 0)));
    // An empty fill would keep the loop running for ever. The last copy is not cut: "ab" filled
    // with "xyz" to length 4 gives "abxyz".
    while (!fill.empty() && size_of(result) < length)
        result += fill;
    return result;
}

std::string rotate_chars(std::string_view text, int step) {
    return map_chars(text, [step](char c) { return static_cast<char>(wrap_add_int(c, 0, 255, step)); });
}

std::string escape_chars(std::string_view text, std::string_view set) {
    std::string result;
    for (const char c : text) {
        if (set.find(c) != not_found)
            result += '\\';
        result += c;
    }
    return result;
}

std::string keep_chars(std::string_view text, std::string_view set) {
    std::string result(text);
    std::erase_if(result, [set](char c) { return set.find(c) == not_found; });
    return result;
}

std::string remove_chars(std::string_view text, std::string_view set) {
    std::string result(text);
    std::erase_if(result, [set](char c) { return set.find(c) != not_found; });
    return result;
}

int replace_substring(std::string& text, std::string_view find, std::string_view replacement, int limit) {
    if (find.empty())
        return 0;
    int count = 0;
    // The count starts at 0 and rises, so it never meets a negative limit. The search goes on
    // behind the replacement; otherwise replacing "&" by "&amp;" would find its own result again
    // and not end.
    for (auto at = text.find(find); at != not_found && count != limit; ++count) {
        text.replace(at, find.size(), replacement);
        at = text.find(find, at + replacement.size());
    }
    return count;
}

int instr_nth_from(int start, std::string_view text, std::string_view find, int n) {
    if (start < 1 || n < 1 || find.empty())
        return 0;
    auto at = text.find(find, start - 1);
    // Each search starts one character after the last match, not behind it, so that overlaps are
    // found: the second "aa" in "aaa" is at position 2.
    while (--n > 0 && at != not_found)
        at = text.find(find, at + 1);
    return at == not_found ? 0 : static_cast<int>(at) + 1;
}

int instr_nth(std::string_view text, std::string_view find, int n) {
    return instr_nth_from(1, text, find, n);
}

std::string wrap_text(std::string_view text, int width, char separator) {
    const std::size_t limit = max_int(width, 1);
    std::string result;
    while (!text.empty()) {
        // The window is one character longer than a line, so that a blank right behind a full line
        // is found: "hello world" at width 5 breaks at index 5 and keeps "hello" whole.
        const std::string_view window = text.substr(0, limit + 1);
        auto line_break = window.find(separator);
        if (line_break == not_found) {
            if (window.size() == text.size())
                break;
            line_break = window.rfind(' ');
        }
        const bool cuts_word = line_break == not_found;
        result += text.substr(0, cuts_word ? limit : line_break);
        result += separator;
        // The blank or separator at a break is dropped, while a cut word loses nothing: "abcdefgh"
        // at width 5 gives "abcde" and "fgh". At least one character goes in each round, so the
        // loop ends.
        text.remove_prefix(cuts_word ? limit : line_break + 1);
    }
    return result += text;
}

std::vector<std::string> split_string(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (auto end = text.find(separator); end != not_found; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // What follows the last separator is a piece too, even when empty: "a," split at ',' gives "a"
    // and "".
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines = split_string(text);
    // back() is valid because even empty text yields one piece. A final line end leaves an empty
    // piece that is no line: "a\r\nb\r\n" gives "a" and "b".
    if (lines.back().empty())
        lines.pop_back();
    for (std::string& line : lines)
        if (line.ends_with('\r'))
            line.pop_back();
    return lines;
}

int longest_line_width(std::string_view text) {
    int longest = 0;
    for (const std::string& line : split_string(text))
        longest = max_int(longest, size_of(line));
    return longest * glyph_width;
}

int centered_text_x(std::string_view text, int x) {
    const int width = size_of(text) * glyph_width;
    // Ten characters are 80 pixels wide: x = 160 gives 120, x = 20 gives 0 instead of -20, and x =
    // 310 gives 239 instead of 270.
    return min_int(max_int(x - width / 2, 0), last_line_pixel - width);
}

std::string spaced_str(int n) {
    return (n < 0 ? "" : " ") + std::to_string(n);
}

std::string choose_string(bool flag, std::string_view if_true, std::string_view if_false) {
    return std::string(flag ? if_true : if_false);
}

std::string sign_choice_string(int n, std::string_view if_negative, std::string_view if_zero,
                               std::string_view if_positive) {
    return std::string(n < 0 ? if_negative : n == 0 ? if_zero : if_positive);
}

std::string number_or_default(int n, std::string_view if_zero, int add) {
    // The test looks at n before `add` is applied: with add = 1, 0 gives if_zero and 4 gives "5".
    return n == 0 ? std::string(if_zero) : std::to_string(wrapping_add(n, add));
}

std::string numstr_or_default(int n, std::string_view if_minus_one) {
    return n == -1 ? std::string(if_minus_one) : std::to_string(n);
}

std::string list_item_or_numstr(int n, std::span<const std::string> items) {
    return valid_index(items, n) ? items[n] : std::to_string(n);
}
