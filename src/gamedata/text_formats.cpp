/*
 * Turns durations, fractions and colour tables into text. format_seconds() walks a pattern and has
 * seconds_field() expand each code, while format_significant() works out how many decimals a
 * percentage needs and then strips the ones that say nothing.
 */
#include "gamedata/text_formats.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"

#include <cmath>

namespace {

// The capital codes wrap and the small ones do not: 3725 seconds give "01", "02" and "05" for H, M
// and S, but "1", "62" and "3725" for h, m and s. An unknown code yields nothing.
std::string seconds_field(int seconds, char code) {
    const int minutes = seconds / 60;
    const int hours = minutes / 60;
    switch (code) {
    case 'H':
        return two_digit_text(hours % 60);
    case 'M':
        return two_digit_text(minutes % 60);
    case 'S':
        return two_digit_text(seconds % 60);
    case 'h':
        return std::to_string(hours);
    case 'm':
        return std::to_string(minutes);
    case 's':
        return std::to_string(seconds);
    case '%':
        return "%";
    default:
        return "";
    }
}

} // namespace

std::string two_digit_text(int n) {
    return fmt::format("{:02}", n);
}

std::string format_seconds(int seconds, std::string_view pattern) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%')
            text += pattern[i];
        else if (++i < pattern.size())
            text += seconds_field(seconds, pattern[i]);
    }
    return text;
}

std::string format_significant(double fraction, int digits) {
    const double percent = 100 * fraction;
    int decimals = 0;
    // The logarithm needs a finite value other than zero. For 0.0123 and 3 digits, 1.23 has its
    // first digit in the ones, giving 3 - 1 - 0 = 2 decimals; 0.123 would get 3. Tiny values get
    // at most `digits` decimals.
    if (double_is_finite(percent) && percent != 0)
        decimals = max_int(min_int(digits - 1 - floor_to_int(std::log10(std::abs(percent))), digits), 0);
    std::string text = fmt::format("{:.{}f}", percent, decimals);
    // Without a decimal point the zeros are part of the number: "100" must keep them, while "50.0"
    // becomes "50".
    if (decimals > 0) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.'))
            text.pop_back();
    }
    // A tiny negative can round to zero and keep its sign: -0.00001 with 2 digits prints as
    // "-0.00" and is trimmed to "-0".
    return text == "-0" ? "0%" : text + "%";
}

std::string pick_string(bool flag, std::string_view first, std::string_view second) {
    return std::string(flag ? first : second);
}

void dump_colorcodes(std::span<const int, 256> colors) {
    constexpr int line_limit = 88;
    constexpr int rgb_mask = 0xFFFFFF;
    std::string line = " DIM colorcodes(255) AS INTEGER = {";
    for (int i = 0; i < size_of(colors); ++i) {
        line += fmt::format("&h{:06X}{}", colors[i] & rgb_mask, i + 1 < size_of(colors) ? "," : "");
        // Tested after the entry is added, so a line can pass the limit by up to nine characters
        // before it is broken with "_".
        if (size_of(line) > line_limit) {
            debug(line + "_");
            line = "        ";
        }
    }
    debug(line + "}");
}
