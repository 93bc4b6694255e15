/*
 * Converts between int arrays and a file made of a short header and packed words. Loading checks
 * the first byte, takes the data length from the header and decodes no more than the array holds.
 * Saving builds header and data in memory and hands them over in a single write_whole_file() call.
 */
#include "foundation/bsave.h"

#include "foundation/binary_file.h"
#include "foundation/files.h"
#include "foundation/little_endian.h"
#include "foundation/numbers.h"
#include "foundation/program_end.h"
#include "foundation/records.h"

namespace {

constexpr int kind_byte = 0xFD;
constexpr int segment = 0x9999;
constexpr int length_offset = 5;

} // namespace

std::string bsave_header(int data_bytes) {
    std::string header(1, static_cast<char>(kind_byte));
    append_int16(header, segment);
    append_int16(header, 0);
    append_int16(header, data_bytes);
    return header;
}

void bsave_format_load(std::string_view path, std::span<int> words, std::string_view message) {
    File file(path, FileMode::read);
    const std::string header = file.read_bytes(bsave_header_size);
    // A file that did not open reads as zeros, so it fails this test as well and needs none of its
    // own.
    if (uint8_at(header, 0) != kind_byte) {
        fatal_error(message);
        return;
    }
    // A length of 20 gives last word 9, hence 10 words; a length of 0 gives -1, hence none.
    const int last_word = round_to_int(uint16_at(header, length_offset) / 2.0 - 1);
    words = words.first(min_int(last_word + 1, size_of(words)));
    decode_words(words, file.read_bytes(2 * words.size()));
}

bool bsave_format_save(std::string_view path, std::span<const int> words, int data_bytes) {
    data_bytes = max_int(data_bytes, 0);
    const int whole_words = data_bytes / 2;
    std::string data = encode_words(words);
    // This cuts the data to the requested size or fills it out with zeros when the array is
    // shorter.
    data.resize(2 * whole_words);
    // An odd size ends in the low byte of the next word, or of the last one when the array has no
    // more: 5 bytes are words 0 and 1 and half of word 2.
    if (data_bytes % 2 != 0)
        append_little_endian(data, words.empty() ? 0 : words[min_int(whole_words, size_of(words) - 1)], 1);
    return write_whole_file(path, bsave_header(data_bytes) + data);
}
