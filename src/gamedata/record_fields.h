// The means by which each record format is described once. A layout is a function that names the place of
// every field; it reads a record or writes one, according to the RecordFields that it is given.
#pragma once

#include "foundation/numbers.h"
#include "gamedata/elementals.h"
#include "gamedata/record_sizes.h"
#include "gamedata/sprite_choice.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class File;

// Words outside the record read as 0 and are not written.
class RecordFields {
public:
    static RecordFields reader(std::span<const int> words) { return {words, {}, true}; }
    static RecordFields writer(std::span<int> words) { return {words, words, false}; }

    bool reading() const { return reading_; }

    // An int, a character or an enum.
    template <typename Value>
    void word(std::int64_t index, Value& value) {
        if (reading_)
            value = static_cast<Value>(valid_index(source_, index) ? source_[index] : 0);
        else if (valid_index(target_, index))
            target_[index] = static_cast<int>(value);
    }

    // A value that is stored with `bias` added to it.
    void biased_word(std::int64_t index, int& value, int bias);

    // A word that may start at an odd byte.
    void word_at_byte(int offset, int& value);

    void words(int first, std::span<int> values);

    // One member of each of several records, in consecutive words.
    template <typename Records, typename Member>
    void column(std::int64_t first, Records& records, Member member) {
        for (auto& record : records)
            word(first++, record.*member);
    }

    // Bit numbers count on from `word` into the following words.
    void bit(int word, int number, bool& value);
    void bits(int word, int first_number, std::span<bool> values);

    void real(int first, float& value);

    // A length word, then the characters one or two to a word.
    void wide_text(int index, int limit, std::string& text, int gap = 0);
    void packed_text(int index, int limit, std::string& text);

    // As wide_text(), but a word that is no byte gives its low byte instead of being skipped.
    void low_byte_text(int index, int limit, std::string& text);

    // Bytes after a length byte, and bytes without one that are padded with zeros.
    void counted_bytes(int offset, int limit, std::string& text);
    void padded_bytes(int offset, int length, std::string& text);

    void sprite(int first, SpriteChoice& choice);
    void point(int first, SpritePoint& point);
    void grip_points(int first, GripPoints& points);

    // Only the elements that the game has are read; the others are written as neutral.
    void elementals(int first, Elementals& multipliers);

private:
    RecordFields(std::span<const int> source, std::span<int> target, bool reading)
        : source_(source), target_(target), reading_(reading) {}

    std::span<const int> source_;
    std::span<int> target_;
    bool reading_;
};

template <typename Record>
using RecordLayout = void (*)(RecordFields&, Record&);

template <typename Record>
Record decode_record(RecordLayout<Record> layout, std::span<const int> words) {
    Record record{};
    RecordFields fields = RecordFields::reader(words);
    layout(fields, record);
    return record;
}

// Words that the layout does not name are 0.
template <typename Record>
std::vector<int> encode_record(RecordLayout<Record> layout, Record record, int word_count) {
    std::vector<int> words(word_count);
    RecordFields fields = RecordFields::writer(words);
    layout(fields, record);
    return words;
}

// Words at a byte offset. Those that the file lacks, as all do before its start, read as 0.
std::vector<int> read_words_at(File& file, std::int64_t offset, int count);
std::vector<int> read_words_at(std::string_view path, std::int64_t offset, int count);

// The rest of the file stays. The second logs a failure.
void write_words_at(File& file, std::int64_t offset, std::span<const int> words);
bool write_words_at(std::string_view path, std::int64_t offset, std::span<const int> words);

// The words that a record of this kind has in this game, and the byte at which one starts.
int stored_words(RecordKind kind);
std::int64_t record_offset(RecordKind kind, int record);

// The stored words, less any that only a newer editor knows.
int known_words(RecordKind kind);

// A record in a buffer of record_buffer_words(), all zeros unless the file holds the whole of it.
std::vector<int> load_sized_record(std::string_view path, RecordKind kind, int record);
bool store_sized_record(std::string_view path, RecordKind kind, int record, std::span<const int> words);

// For files whose records have always had `word_count` words.
template <typename Record>
Record load_fixed_record(RecordLayout<Record> layout, std::string_view path, int word_count, int number) {
    return decode_record(layout, read_words_at(path, std::int64_t{number} * 2 * word_count, word_count));
}

template <typename Record>
bool save_fixed_record(RecordLayout<Record> layout, const Record& record, std::string_view path,
                       int word_count, int number) {
    return write_words_at(path, std::int64_t{number} * 2 * word_count,
                          encode_record(layout, record, word_count));
}
