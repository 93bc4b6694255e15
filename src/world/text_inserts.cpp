/*
 * Copies a text while replacing codes of the form ${letter number} with hero names, global
 * variables or script strings. The main loop finds the next code, appends the text before it and
 * its expansion to the result, and drops both from the input. A code with a bad number or an
 * unknown letter is copied unchanged, while a well-formed one that points at nothing becomes
 * empty.
 */
#include "world/text_inserts.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "script/argument_checks.h"
#include "script/instances.h"
#include "script/plot_strings.h"
#include "world/party.h"

#include <charconv>
#include <optional>

namespace {

constexpr std::string_view code_opening = "${";
constexpr std::size_t letter_offset = code_opening.size();
constexpr std::size_t number_offset = letter_offset + 1;

// Blanks may surround a number, but a zero counts only when it is written as nothing but zeros.
std::optional<int> parse_code_number(std::string_view text) {
    if (text.find_first_not_of('0') == std::string_view::npos)
        return 0;
    text = trim(text);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be one positive number that fits an int. "12x", "-3", "99999999999" and
    // a zero with blanks around it therefore leave the code as it was written.
    if (error != std::errc{} || end != text.data() + text.size() || number <= 0)
        return std::nullopt;
    return number;
}

std::string name_in_slot(int slot) {
    return valid_index(party_slots, slot) && slot_has_hero(slot) ? hero_names[slot] : "";
}

std::string script_string(int number) {
    const bool valid =
        script_arg_check(number, 0, plotstring_count - 1, "string ID", {.context = "${S#} text box insert"});
    return valid ? plotstrings[number].text : "";
}

// What a whole code, braces included, stands for. One that means nothing stands for itself.
std::string expansion_of(std::string_view code) {
    // In "${H12}" the number starts at index 3 and is 6 - 3 - 1 = 2 characters long.
    const auto number = parse_code_number(code.substr(number_offset, code.size() - number_offset - 1));
    if (!number)
        return std::string(code);
    switch (to_upper(code)[letter_offset]) {
    case 'H':
        // The search takes the hero's number plus one, as party slots store it. The addition wraps
        // so that the largest int does not overflow.
        return name_in_slot(find_hero_slot(wrapping_add(*number, 1)));
    case 'P':
        return name_in_slot(*number);
    case 'C':
        return name_in_slot(nth_active_party_slot(*number));
    case 'V':
        return valid_index(global_vars, *number) ? std::to_string(global_vars[*number]) : "";
    case 'S':
        return script_string(*number);
    default:
        return std::string(code);
    }
}

} // namespace

std::string expand_text_inserts(std::string_view text, int max_length) {
    std::string result;
    // Stopping at the longest length keeps many long inserts from building up text that the cut
    // below would drop.
    for (std::size_t start = text.find(code_opening);
         start != std::string_view::npos && size_of(result) < longest_script_text;
         start = text.find(code_opening)) {
        // The search skips one character after the letter, so a code has at least one character
        // for its number and the length taken in expansion_of cannot go below zero. Without a
        // closing brace the rest stays plain text.
        const std::size_t end = text.find('}', start + number_offset + 1);
        if (end == std::string_view::npos)
            break;
        result += text.substr(0, start);
        result += expansion_of(text.substr(start, end + 1 - start));
        text.remove_prefix(end + 1);
    }
    result += text;
    result.resize(min_int(size_of(result), max_length > 0 ? max_length : longest_script_text));
    return result;
}
