/*
 * Edits a number with one tick of keys. int64_entry_keys does the main work: a step key moves the
 * value with wrap-around, and otherwise typing and the clipboard produce an Edit that is clamped
 * to the range. int_entry_keys and zint_entry_keys convert their values around that call.
 * int_entry_keys_ranges works apart from it, without the clipboard, turning a code into a
 * magnitude for typing and back again.
 */
#include "graphics/widgets/number_entry.h"

#include "foundation/numbers.h"
#include "graphics/input/keyboard.h"
#include "graphics/widgets/common_keys.h"

#include <limits>
#include <string>

namespace {

constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();

// Shared by all the fields that allow the clipboard, whatever their range; a pasted value is
// clamped afterwards by int64_entry_keys.
std::int64_t int_clipboard = 0;

struct Edit {
    std::int64_t value = 0;
    bool had_input = false;
};

// 1 for more, -1 for less, 0 for neither.
int pressed_step(StepKeys keys) {
    const auto is_pressed = [](std::optional<Key> key) { return key && *key != Key::none && pressed(*key); };
    return is_pressed(keys.more) ? 1 : is_pressed(keys.less) ? -1 : 0;
}

// The digits of the top row that are pressed, in the order of the keys.
std::string pressed_digits() {
    std::string digits;
    // Counting up from the key for 1 relies on the scancodes following the order of the string,
    // with 0 after 9.
    int code = scancode(Key::digit_1);
    for (const char digit : std::string_view("1234567890")) {
        if (pressed(static_cast<Key>(code++)))
            digits += digit;
    }
    return digits;
}

std::int64_t append_digit(std::int64_t magnitude, char digit) {
    const int units = digit - '0';
    // The limit is tested before multiplying, because signed overflow is undefined. Too many
    // digits stay at int64_max.
    return magnitude > (int64_max - units) / 10 ? int64_max : magnitude * 10 + units;
}

Edit type_magnitude(std::int64_t value) {
    // The lowest 64-bit number has no positive counterpart, so it is raised by one before it is
    // negated.
    Edit edit{.value = value < 0 ? -max_int64(value, -int64_max) : value};
    // Backspace acts before the digits of the same tick: 123 with Backspace and 7 becomes 12 and
    // then 127.
    if (pressed(Key::backspace))
        edit = {.value = edit.value / 10, .had_input = true};
    for (const char typed : keys_to_text()) {
        if (in_range_int(typed, '0', '9'))
            edit = {.value = append_digit(edit.value, typed), .had_input = true};
    }
    return edit;
}

Edit type_number(std::int64_t value, std::int64_t min, std::int64_t max) {
    // The sign is kept apart so that digits extend the magnitude: -5 followed by 3 gives 53 and
    // then -53.
    Edit edit = type_magnitude(value);
    int sign = sign_of(value);
    if (min < 0 && max > 0) {
        if (pressed(Key::minus) || pressed(Key::keypad_minus)) {
            sign = -sign;
            edit.had_input = true;
        }
        if (sign < 0 && (pressed(Key::equals) || pressed(Key::keypad_plus))) {
            sign = 1;
            edit.had_input = true;
        }
    }
    // In a range that ends at 0, typed digits can only mean a negative number.
    if (min < 0 && (sign < 0 || max == 0))
        edit.value = -edit.value;
    return edit;
}

void copy_or_paste(Edit& edit) {
    // Copying takes the value with this tick's typing in it, before the range is applied. Copying
    // precedes pasting, so if both apply the paste returns what was just copied.
    if (copy_keys_pressed())
        int_clipboard = edit.value;
    if (paste_keys_pressed())
        edit = {.value = int_clipboard, .had_input = true};
}

std::int64_t magnitude_of_code(std::int64_t code, const CodeRanges& ranges) {
    // With positive_min 10, code 3 gives 12. With negative_start -5, code -3 gives 7, which stands
    // for -7.
    return code > 0 ? code - 1 + ranges.positive_min : code < 0 ? -(code + 1 + ranges.negative_start) : 0;
}

std::int64_t type_code(std::int64_t code, const CodeRanges& ranges) {
    std::int64_t magnitude = magnitude_of_code(code, ranges);
    if (pressed(Key::backspace)) {
        // Deleting a digit must not leave a number below the start of its range. With positive_min
        // 10, 125 becomes 12, but 12 would become 1 and so turns into code 0.
        const std::int64_t smallest = code < 0 ? -std::int64_t{ranges.negative_start} : ranges.positive_min;
        if (magnitude == 0 || magnitude / 10 < smallest)
            code = 0;
        magnitude = code == 0 ? 0 : magnitude / 10;
    }
    for (const char digit : pressed_digits())
        magnitude = append_digit(max_int64(magnitude, 0), digit);

    // This reverses magnitude_of_code: with negative_start -5, magnitude 7 gives -7 + 5 - 1, or
    // code -3.
    if (code < 0)
        return clamp_int64(-magnitude, ranges.negative_end, ranges.negative_start) - ranges.negative_start -
               1;
    // Without this, code 0 with nothing typed would be clamped up to positive_min and turn into
    // code 1.
    if (code == 0 && magnitude == 0)
        return 0;
    return clamp_int64(magnitude, ranges.positive_min, ranges.positive_max) - ranges.positive_min + 1;
}

} // namespace

bool int64_entry_keys(std::int64_t& value, std::int64_t min, std::int64_t max, StepKeys keys,
                      NumberEntryOptions options) {
    Edit edit;
    if (const int step = pressed_step(keys); step != 0) {
        edit = {.value = wrap_add_int64(value, min, max, step), .had_input = true};
    } else {
        edit = type_number(value, min, max);
        if (options.use_clipboard)
            copy_or_paste(edit);
    }
    const std::int64_t before = value;
    // The clamp also runs when no key was pressed, so a value that arrives out of range is
    // corrected and reported as changed.
    value = min_int64(max_int64(edit.value, min), max);
    return options.return_input ? edit.had_input : value != before;
}

bool int_entry_keys(int& value, int min, int max, StepKeys keys, NumberEntryOptions options) {
    std::int64_t wide = value;
    const bool result = int64_entry_keys(wide, min, max, keys, options);
    value = wrap_to_int32(wide);
    return result;
}

bool zint_entry_keys(int& stored, int min, int max, StepKeys keys) {
    const int before = stored;
    // None becomes -1 here, so min has to be -1 or lower for none to last; a higher min would lift
    // it into the range.
    int value = wrapping_sub(stored, 1);
    // Typing 5 onto -1 would extend it to -15, so typing on none starts from 0.
    if (value < 0 && !pressed_digits().empty())
        value = 0;
    int_entry_keys(value, min, max, keys);
    // A stored 1 stands for 0, which Backspace cannot shorten, so it goes to none instead.
    stored = before == 1 && pressed(Key::backspace) ? 0 : wrapping_add(value, 1);
    return stored != before;
}

bool int_entry_keys_ranges(int& code, const CodeRanges& ranges, StepKeys keys) {
    const int before = code;
    if (const int step = pressed_step(keys); step != 0) {
        const bool has_negatives = ranges.negative_start != CodeRanges::no_negatives;
        // The codes on both sides form one unbroken run through 0, so stepping needs a single
        // range. A negative_start of -5 and negative_end of -9 give codes down to -5.
        const std::int64_t lowest =
            has_negatives ? std::int64_t{ranges.negative_end} - ranges.negative_start - 1 : 0;
        const std::int64_t highest = std::int64_t{ranges.positive_max} - ranges.positive_min + 1;
        code = wrap_to_int32(wrap_add_int64(code, lowest, highest, step));
    } else {
        code = wrap_to_int32(type_code(code, ranges));
    }
    return code != before;
}
