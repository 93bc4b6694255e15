// Reads the many tiny fields of a RELOAD file through a window of its own, trusting none of them.
#pragma once

#include "foundation/binary_file.h"

#include <cstdint>
#include <string>

namespace Reload {

// A field that is cut off or impossible reads as 0 or "", and failed() stays true until the next seek.
class FieldReader {
public:
    explicit FieldReader(File file);

    int size() const { return size_; }
    int tell() const { return position_; }
    bool failed() const { return failed_; }
    void seek(std::int64_t position);

    // -1 past the end.
    int byte();

    std::int64_t signed_field(int width);
    std::int64_t vli();

    // A VLI that counts things in the rest of the file, and so cannot be negative or exceed it.
    int count();

    // A count and that many bytes, no more than longest_text.
    std::string text();

private:
    bool fill_window();

    File file_;
    int size_ = 0;
    int position_ = 0;
    int window_start_ = 0;
    std::string window_;
    bool failed_ = false;
};

} // namespace Reload
