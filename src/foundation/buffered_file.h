// A file written through a 64 KB buffer, so that many small writes and nearby patches cost no system call.
#pragma once

#include "foundation/binary_file.h"

#include <cstdint>
#include <string>
#include <string_view>

struct BufferedFile {
    // Creates or truncates the file. When that fails it is logged and the result tests false.
    explicit BufferedFile(std::string_view path);
    // Writes to a file that is open already, such as a draft.
    explicit BufferedFile(File opened);

    explicit operator bool() const { return static_cast<bool>(file); }

    File file;
    std::int64_t position = 0;     // of the next byte to be written
    std::int64_t buffer_start = 0; // the file offset of the buffer's first byte
    std::string buffer;            // not yet written to the file
};

void bufferedfile_write(BufferedFile& out, std::string_view data);
void bufferedfile_putbyte(BufferedFile& out, int byte);

// Offsets count from 0.
std::int64_t bufferedfile_tell(const BufferedFile& out);
void bufferedfile_seek(BufferedFile& out, std::int64_t offset);

// True when every byte reached the file; the first leaves it open.
[[nodiscard]] bool bufferedfile_flush(BufferedFile& out);
[[nodiscard]] bool bufferedfile_close(BufferedFile& out);
