/*
 * Converts texts and reals to and from the words of a record. The formats differ in how many
 * characters share an element; the packed ones share unpack_text() and pack_text(). Text and real
 * elements are reached through element_at() and set_element(), so a bad index or length does not
 * lead outside the array.
 */
#include "gamedata/record_strings.h"

#include "foundation/bit_arrays.h"
#include "foundation/little_endian.h"
#include "foundation/numbers.h"
#include "foundation/records.h"

#include <bit>
#include <vector>

namespace {

template <typename Word>
int element_at(std::span<const Word> words, std::int64_t index) {
    return valid_index(words, index) ? words[index] : 0;
}

template <typename Word>
void set_element(std::span<Word> words, std::int64_t index, int value) {
    if (valid_index(words, index))
        words[index] = static_cast<Word>(value);
}

template <typename Word>
int stored_length(std::span<const Word> words, std::int64_t index, int limit) {
    // A negative limit counts as 0, which keeps the bounds of the clamp in order.
    return clamp_int(element_at(words, index), 0, max_int(limit, 0));
}

template <typename Word>
std::string unpack_text(std::span<const Word> words, std::int64_t index, int limit, int bytes_per_element) {
    const int length = stored_length(words, index, limit);
    std::string text;
    // Appends whole elements and then cuts the excess: length 5 at two bytes each takes three
    // elements, and the sixth byte is dropped. Elements beyond the array add zero bytes, so the
    // text keeps its stored length.
    while (size_of(text) < length)
        append_little_endian(text, element_at(words, ++index), bytes_per_element);
    text.resize(length);
    return text;
}

template <typename Word>
void pack_text(std::string_view text, std::span<Word> words, std::int64_t index, int field_bytes) {
    // A field of 5 bytes becomes 3 pairs, and so holds up to 6 characters. The text is cut before
    // its length is stored, so the length never exceeds the field.
    const std::size_t pairs = (static_cast<std::size_t>(max_int(field_bytes, 0)) + 1) / 2;
    text = text.substr(0, 2 * pairs);
    set_element(words, index, size_of(text));
    for (std::size_t pair = 0; pair < pairs; ++pair)
        set_element(words, ++index, uint16_at(text, 2 * pair));
}

} // namespace

std::string intbuf_to_string_at(std::span<const int> words, int index, int limit, int gap) {
    // With index 10 and gap 2, the length is in element 10 and the characters start at 13. The sum
    // is 64 bits wide, so it cannot overflow.
    const std::int64_t first = std::int64_t{index} + gap + 1;
    const int length = stored_length(words, index, limit);
    std::string text;
    for (int i = 0; i < length; ++i) {
        const int code = element_at(words, first + i);
        // A skipped element still counts towards the length, so the result can be shorter than the
        // stored length.
        if (in_range_int(code, 0, 0xFF))
            text.push_back(static_cast<char>(code));
    }
    return text;
}

void string_to_intbuf(std::string_view text, std::span<int> words, int index, int limit, int gap) {
    const std::int64_t first = std::int64_t{index} + gap + 1;
    set_element(words, index, min_int(size_of(text), limit));
    // Runs to the limit, not to the end of the text, so nothing of a longer earlier text remains
    // in the field.
    for (int i = 0; i < limit; ++i)
        set_element(words, first + i, uint8_at(text, i));
}

std::string intbuf_to_string(std::span<const int> words, int index, int limit) {
    return unpack_text(words, index, limit, 2);
}

void string_to_intbuf_packed(std::string_view text, std::span<int> words, int index, int field_bytes) {
    pack_text(text, words, index, field_bytes);
}

std::string wordbuf_to_string(std::span<const std::int16_t> words, int index, int limit) {
    return unpack_text(words, index, limit, 2);
}

void string_to_wordbuf(std::string_view text, std::span<std::int16_t> words, int index, int field_bytes) {
    pack_text(text, words, index, field_bytes);
}

std::string intbuf_string_at(std::span<const int> words, int index) {
    constexpr int bytes_per_element = 4;
    // An array of 4 elements with index 0 has 3 after the length, which allows 12 characters. An
    // index past the end makes this negative, and the text comes out empty.
    const std::int64_t elements_after = std::int64_t{size_of(words)} - index - 1;
    return unpack_text(words, index, saturate_to_int32(elements_after * bytes_per_element),
                       bytes_per_element);
}

std::string intbuf_string(std::span<const int> words) {
    return intbuf_string_at(words, 0);
}

std::string read_record_string(int record, std::string_view file, int record_bytes, int index, int limit,
                               int gap) {
    std::vector<int> words(max_int(record_bytes / 2, 0));
    // A negative number is refused first, because loadrecord_file() would take -1 for the next
    // record.
    if (record < 0 || !loadrecord_file(words, file, size_of(words), record))
        return "";
    return intbuf_to_string_at(words, index, limit, gap);
}

bool bit_is_set(std::span<const int> words, int word, int bit) {
    return readbit(words, word, bit);
}

float GetIntPairFloat(std::span<const int> words, int index) {
    // The conversion to 16 unsigned bits matters: a low word of -1 would otherwise set the high
    // half as well when the two are joined.
    const auto low = static_cast<std::uint16_t>(element_at(words, index));
    const auto high = static_cast<std::uint16_t>(element_at(words, std::int64_t{index} + 1));
    return std::bit_cast<float>(std::uint32_t{high} << bits_per_word | low);
}

void SetIntPairFloat(std::span<int> words, int index, float value) {
    const auto pattern = std::bit_cast<std::uint32_t>(value);
    // Each half is stored as a signed word: -1.0F has the pattern 0xBF800000, giving 0 and then
    // -16512.
    set_element(words, index, wrap_to_int16(pattern));
    set_element(words, std::int64_t{index} + 1, wrap_to_int16(pattern >> bits_per_word));
}
