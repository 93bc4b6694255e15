/*
 * Moves records of a fixed size between a file and either an int array or the rows of a page.
 * setbuffer_define sets the one shared definition first; loading and storing then take from it
 * both the target and the record's size, which times the record's number gives its place in the
 * file. A page number of 0 or more picks the page, a negative one the array.
 */
#include "graphics/record_buffer.h"

#include "foundation/binary_file.h"
#include "foundation/numbers.h"
#include "foundation/records.h"
#include "graphics/clip.h"
#include "graphics/pages.h"

namespace {

struct BufferDefinition {
    std::span<int> words;
    int record_bytes = 0;
    int page = no_buffer_page;
};

BufferDefinition buffer;

// The elements that the record reaches.
std::span<int> record_words() {
    return buffer.words.first(
        min_int(size_of(buffer.words), buffer.record_bytes / 2 + buffer.record_bytes % 2));
}

// Calls transfer(pixels, count) for each row of the page that the record reaches.
void for_each_page_row(int first_row, auto transfer) {
    const Frame* page = page_frame(buffer.page);
    if (!page || first_row < 0)
        return;
    // A 1000-byte record on a page 320 wide takes three full rows and 40 pixels of a fourth.
    // Whatever would fall below the page is left out.
    for (int y = first_row, left = buffer.record_bytes; y < page->h && left > 0; ++y, left -= page->w)
        transfer(page->row(y), min_int(left, page->w));
}

std::string record_from_buffer(int first_row) {
    std::string record;
    if (buffer.page < 0)
        record = encode_words(record_words());
    else
        for_each_page_row(first_row,
                          [&](const std::uint8_t* row, int count) { record.append(row, row + count); });
    // Cuts the spare byte of an odd-sized record, or pads with zeros where the array or page was
    // too small, so that exactly one record is written.
    record.resize(buffer.record_bytes);
    return record;
}

} // namespace

void setbuffer_define(std::span<int> words, int record_bytes, int page) {
    buffer = {.words = words, .record_bytes = max_int(record_bytes, 0), .page = page};
    if (const Frame* frame = page_frame(page))
        clip_select(*frame);
}

void setbuffer_load(std::string_view file, int record, int first_row) {
    File source(file, FileMode::read);
    if (!source || record < 0)
        return;
    source.seek(std::int64_t{record} * buffer.record_bytes);
    if (buffer.page >= 0) {
        for_each_page_row(first_row, [&](std::uint8_t* row, int count) { source.read(row, count); });
        return;
    }
    const std::span<int> words = record_words();
    decode_words(words, source.read_bytes(min_int(buffer.record_bytes, 2 * size_of(words))));
}

bool setbuffer_store(std::string_view file, int record, int first_row) {
    // A negative first row would reach no pixels, and the record would be overwritten with zeros.
    if (record < 0 || first_row < 0)
        return false;
    File target(file, FileMode::update);
    target.seek(std::int64_t{record} * buffer.record_bytes);
    target.write(record_from_buffer(first_row));
    return target.close();
}
