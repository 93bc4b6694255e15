/*
 * Moves fields between the words of a record and typed values, and moves those words to and from
 * files. Each field method works in the direction that its RecordFields was made for, so one
 * layout serves both. Compound fields are built from word(), real() and the byte accessors. The
 * file functions catch negative offsets and record numbers, apart from write_words_at() on an open
 * File, which leaves that to its caller.
 */
#include "gamedata/record_fields.h"

#include "foundation/binary_file.h"
#include "foundation/bit_arrays.h"
#include "foundation/debug_log.h"
#include "foundation/records.h"
#include "gamedata/record_strings.h"

// In writing, the subtraction gives the caller its own value back; in reading, word() has replaced
// the sum by then. With bias 1, a value of -1 is stored as 0 and read back as -1. A word outside
// the record reads as minus the bias.
void RecordFields::biased_word(std::int64_t index, int& value, int bias) {
    int stored = wrapping_add(value, bias);
    word(index, stored);
    value = wrapping_sub(stored, bias);
}

void RecordFields::word_at_byte(int offset, int& value) {
    if (reading_) {
        // The low byte comes first, and the wrap restores the sign: 0xFE then 0xFF join to 0xFFFE,
        // which becomes -2.
        value = wrap_to_int16(peek8bit(source_, offset) | peek8bit(source_, offset + 1) << 8);
    } else {
        poke8bit(target_, offset, value & 0xFF);
        poke8bit(target_, offset + 1, (value >> 8) & 0xFF);
    }
}

void RecordFields::words(int first, std::span<int> values) {
    for (int& value : values)
        word(first++, value);
}

void RecordFields::bit(int word, int number, bool& value) {
    // The source serves for this check in both directions, because writer() gives source and
    // target the same words. Bit 20 counted from word 5 lies in word 6. A bit outside the record
    // reads as false and is not written.
    const bool inside = valid_index(source_, word + number / bits_per_word);
    if (reading_)
        value = inside && readbit(source_, word, number);
    else if (inside)
        setbit(target_, word, number, value);
}

void RecordFields::bits(int word, int first_number, std::span<bool> values) {
    for (bool& value : values)
        bit(word, first_number++, value);
}

void RecordFields::real(int first, float& value) {
    if (reading_)
        value = GetIntPairFloat(source_, first);
    else
        SetIntPairFloat(target_, first, value);
}

void RecordFields::wide_text(int index, int limit, std::string& text, int gap) {
    if (reading_)
        text = intbuf_to_string_at(source_, index, limit, gap);
    else
        string_to_intbuf(text, target_, index, limit, gap);
}

void RecordFields::packed_text(int index, int limit, std::string& text) {
    if (reading_)
        text = intbuf_to_string(source_, index, limit);
    else
        string_to_intbuf_packed(text, target_, index, limit);
}

void RecordFields::low_byte_text(int index, int limit, std::string& text) {
    if (!reading_) {
        wide_text(index, limit, text);
        return;
    }
    // The length goes through word() and is clamped, so a negative one gives an empty text.
    // Converting each word to a character keeps its low byte: 0x141 becomes 0x41, where
    // wide_text() would drop it.
    int length = 0;
    word(index, length);
    text.resize(clamp_int(length, 0, limit));
    for (char& character : text)
        word(++index, character);
}

void RecordFields::counted_bytes(int offset, int limit, std::string& text) {
    if (reading_) {
        text = array16_to_string(source_, offset + 1, min_int(peek8bit(source_, offset), limit));
    } else {
        // The field takes `limit` + 1 bytes. Longer text is cut, and padded_bytes() fills the
        // whole field, so no characters of an earlier text remain after a short one.
        poke8bit(target_, offset, min_int(size_of(text), limit));
        padded_bytes(offset + 1, limit, text);
    }
}

void RecordFields::padded_bytes(int offset, int length, std::string& text) {
    if (reading_) {
        text = array16_to_string(source_, offset, length);
        // Only zeros at the end go; those between characters stay. When all bytes are zero the
        // search returns npos, and adding 1 wraps it to 0, which empties the text.
        text.resize(text.find_last_not_of('\0') + 1);
    } else {
        for (int i = 0; i < length; ++i)
            poke8bit(target_, offset + i, valid_index(text, i) ? text[i] : 0);
    }
}

void RecordFields::sprite(int first, SpriteChoice& choice) {
    word(first, choice.picture);
    word(first + 1, choice.palette);
}

void RecordFields::point(int first, SpritePoint& point) {
    word(first, point.x);
    word(first + 1, point.y);
}

void RecordFields::grip_points(int first, GripPoints& points) {
    point(first, points[0]);
    point(first + 2, points[1]);
}

// Each multiplier takes two words, so element 3 starts at first + 6. In reading, elements beyond
// those in use keep the value that the record already had.
void RecordFields::elementals(int first, Elementals& multipliers) {
    const int in_use = element_count();
    for (int element = 0; element < max_elements; ++element) {
        if (element < in_use)
            real(first + 2 * element, multipliers[element]);
        else if (!reading_)
            SetIntPairFloat(target_, first + 2 * element, 1.0F);
    }
}

std::vector<int> read_words_at(File& file, std::int64_t offset, int count) {
    std::vector<int> words(count);
    // A negative offset skips the seek and leaves all words 0.
    if (offset >= 0) {
        file.seek(offset);
        decode_words(words, file.read_bytes(2 * words.size()));
    }
    return words;
}

std::vector<int> read_words_at(std::string_view path, std::int64_t offset, int count) {
    File file(path, FileMode::read);
    return read_words_at(file, offset, count);
}

void write_words_at(File& file, std::int64_t offset, std::span<const int> words) {
    file.seek(offset);
    file.write(encode_words(words));
}

bool write_words_at(std::string_view path, std::int64_t offset, std::span<const int> words) {
    if (offset >= 0) {
        File file(path, FileMode::update);
        write_words_at(file, offset, words);
        // Success depends on close() too, not just on the write. A negative offset takes the same
        // failure path without opening the file.
        if (file.close())
            return true;
    }
    debug("could not write record to {}", path);
    return false;
}

int stored_words(RecordKind kind) {
    return getbinsize(kind) / 2;
}

int known_words(RecordKind kind) {
    // An attack record of 600 bytes gives 273 words, from the current 546 bytes; one of 500 bytes
    // gives 250.
    return min_int(getbinsize(kind), curbinsize(kind)) / 2;
}

std::int64_t record_offset(RecordKind kind, int record) {
    // Widened before the multiplication, so that a large record number does not overflow an int.
    return std::int64_t{record} * getbinsize(kind);
}

// A negative number must not reach the record procedures, which take -1 for "the next record".

std::vector<int> load_sized_record(std::string_view path, RecordKind kind, int record) {
    // The buffer may be longer than what is read. An enemy of the old 320 bytes fills 160 of 367
    // words, and the rest stay 0, so layouts can read the newer fields.
    std::vector<int> words(record_buffer_words(kind));
    if (record >= 0)
        loadrecord_file(words, path, stored_words(kind), record);
    return words;
}

bool store_sized_record(std::string_view path, RecordKind kind, int record, std::span<const int> words) {
    return record >= 0 && storerecord_file(words, path, stored_words(kind), record);
}
