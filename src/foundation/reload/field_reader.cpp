/*
 * Builds numbers and texts from single bytes taken out of a buffered part of the file. The other
 * reads all go through byte(), which refills the window when the position leaves it and records a
 * read past the end. That failure sticks until the next seek, so a caller may read several fields
 * in a row and check failed() once.
 */
#include "foundation/reload/field_reader.h"

#include "foundation/numbers.h"
#include "foundation/reload/file_format.h"
#include "foundation/reload/vli.h"

namespace Reload {
namespace {

// Small, because a delayed document jumps about and wants only a few bytes of each place.
constexpr int window_size = 4096;

} // namespace

FieldReader::FieldReader(File file) : file_(std::move(file)), size_(saturate_to_int32(file_.size())) {}

void FieldReader::seek(std::int64_t position) {
    // The end itself is a valid position. An impossible one becomes the end, so that reads after
    // it fail too.
    failed_ = position < 0 || position > size_;
    position_ = failed_ ? size_ : static_cast<int>(position);
}

bool FieldReader::fill_window() {
    window_start_ = position_;
    window_.resize(min_int(window_size, size_ - position_));
    file_.seek(position_);
    window_.resize(file_.read(window_.data(), window_.size()));
    return !window_.empty();
}

int FieldReader::byte() {
    if (!valid_index(window_, position_ - window_start_) && !fill_window()) {
        failed_ = true;
        return -1;
    }
    return window_[position_++ - window_start_];
}

std::int64_t FieldReader::signed_field(int width) {
    std::uint64_t bits = 0;
    for (int i = 0; i < width; ++i)
        bits |= std::uint64_t{static_cast<std::uint8_t>(byte())} << (8 * i);
    return failed_ ? 0 : sign_extend(bits, width);
}

std::int64_t FieldReader::vli() {
    const std::optional<std::int64_t> value = decode_vli([this] { return byte(); });
    failed_ |= !value;
    return value.value_or(0);
}

int FieldReader::count() {
    const std::int64_t value = vli();
    // position_ is already behind the VLI: in a file of 100 bytes, with the VLI ending at 40, the
    // largest count accepted is 60.
    failed_ |= value < 0 || value > size_ - position_;
    return failed_ ? 0 : static_cast<int>(value);
}

std::string FieldReader::text() {
    const int length = count();
    failed_ |= length > longest_text;
    if (failed_)
        return "";
    std::string text(length, '\0');
    for (char& character : text)
        character = static_cast<char>(byte());
    return failed_ ? "" : std::move(text);
}

} // namespace Reload
