/*
 * Moves fixed-size records between int arrays and files, two bytes a word. A position is found
 * first, then the block is read or written whole, whatever the array's length, so that the file
 * position stays on record boundaries. The word codecs at the end also serve data that is in
 * memory.
 */
#include "foundation/records.h"

#include "foundation/binary_file.h"
#include "foundation/debug_log.h"
#include "foundation/little_endian.h"
#include "foundation/numbers.h"

#include <algorithm>

namespace {

std::int64_t record_bytes(int count) {
    return std::int64_t{count} * 2;
}

// False for a record that cannot exist.
bool go_to_record(File& file, int count, int record) {
    if (count <= 0 || record < next_record)
        return false;
    // With 10 words a record, record 3 starts at byte 60. The product is 64-bit, so large files do
    // not overflow it.
    if (record != next_record)
        file.seek(record * record_bytes(count));
    return true;
}

// Callers rule out a count of 0 or less first, as a negative one would become a huge size.
template <typename Word>
std::span<Word> at_most(int count, std::span<Word> words) {
    return words.first(min_int(count, size_of(words)));
}

} // namespace

bool loadrecord(std::span<int> words, File& file, int count, int record) {
    if (!go_to_record(file, count, record))
        return false;
    if (size_of(words) < count)
        debug("loadrecord: {} ints will not fit in {} element array", count, words.size());
    // Checked before reading, so a partial record never reaches the array.
    if (file.size() - file.tell() < record_bytes(count))
        return false;
    decode_words(at_most(count, words), file.read_bytes(record_bytes(count)));
    return true;
}

bool loadrecord_file(std::span<int> words, std::string_view path, int count, int record, bool warn) {
    if (count <= 0)
        return false;
    if (File file(path, FileMode::read); file)
        return loadrecord(words, file, count, record);
    if (warn)
        debug("File not found loading record {} from {}", record, path);
    // Only a missing file zeroes the words; a record beyond the end of an existing file leaves
    // them as they were.
    std::ranges::fill(at_most(count, words), 0);
    return false;
}

void storerecord(std::span<const int> words, File& file, int count, int record) {
    if (!go_to_record(file, count, record))
        return;
    if (size_of(words) < count)
        debug("storerecord: array has only {} elements, record is {} ints", words.size(), count);
    std::string block = encode_words(at_most(count, words));
    // Pads a short array's record with zeros to its full size.
    block.resize(record_bytes(count));
    file.write(block);
}

bool storerecord_file(std::span<const int> words, std::string_view path, int count, int record) {
    File file(path, FileMode::update);
    if (file)
        storerecord(words, file, count, record);
    if (file.close())
        return true;
    debug("could not write record to {}", path);
    return false;
}

void decode_words(std::span<int> words, std::string_view block) {
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = int16_at(block, 2 * i);
}

// Values outside the signed range wrap: 40000 is read back by decode_words() as -25536.
std::string encode_words(std::span<const int> words) {
    std::string block;
    block.reserve(2 * words.size());
    for (const int word : words)
        append_int16(block, word);
    return block;
}
