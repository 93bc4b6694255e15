/*
 * Collects writes in one contiguous buffer that stands for the file from buffer_start on, while
 * position says where the next write goes. A write that touches the buffer and fits is merged into
 * it; others flush it, start a new one or go straight to the file. Nothing flushes on destruction,
 * so bufferedfile_flush() or bufferedfile_close() has to come last or the waiting bytes are lost.
 */
#include "foundation/buffered_file.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"

#include <utility>

namespace {

constexpr int buffer_capacity = 64 << 10;

std::int64_t buffer_end(const BufferedFile& out) {
    return out.buffer_start + size_of(out.buffer);
}

void flush(BufferedFile& out) {
    out.file.seek(out.buffer_start);
    out.file.write(out.buffer);
    // The end depends on the buffer's size, so it has to be taken before the clear.
    out.buffer_start = buffer_end(out);
    out.buffer.clear();
}

} // namespace

BufferedFile::BufferedFile(std::string_view path) : BufferedFile(File(path, FileMode::create)) {
    if (!file)
        debug("BufferedFile: Could not open {}", path);
}

// position starts at 0 whatever the offset of the file passed in.
BufferedFile::BufferedFile(File opened) : file(std::move(opened)) {
    if (file)
        buffer.reserve(buffer_capacity);
}

void bufferedfile_write(BufferedFile& out, std::string_view data) {
    const std::int64_t start = out.position;
    out.position += size_of(data);

    const bool continues_buffer = start >= out.buffer_start && start <= buffer_end(out);
    if (continues_buffer && out.position <= out.buffer_start + buffer_capacity) {
        // replace() overwrites what is there and appends the rest: 10 bytes at index 95 of a
        // 100-byte buffer change 5 and add 5.
        out.buffer.replace(start - out.buffer_start, data.size(), data);
        return;
    }

    // Only a patch that lies wholly below the buffer can leave it waiting.
    if (out.position > out.buffer_start)
        flush(out);
    // After a flush buffer_start is the old end, so a write that began inside the old buffer goes
    // to the file directly, as does one of 64 KB or more.
    if (start >= out.buffer_start && size_of(data) < buffer_capacity) {
        out.buffer_start = start;
        out.buffer = data;
    } else {
        out.file.seek(start);
        out.file.write(data);
        // With a full buffer from 0 to 65536, 10 bytes at 65530 are written directly and the next
        // buffer starts at 65540. After a patch below a waiting buffer the maximum leaves its
        // start unchanged.
        out.buffer_start = max_int64(out.buffer_start, out.position);
    }
}

void bufferedfile_putbyte(BufferedFile& out, int byte) {
    const char value = static_cast<char>(byte);
    // Appending at the end is the common case and skips the general range checks.
    if (out.position == buffer_end(out) && size_of(out.buffer) < buffer_capacity) {
        out.buffer.push_back(value);
        ++out.position;
    } else {
        bufferedfile_write(out, {&value, 1});
    }
}

std::int64_t bufferedfile_tell(const BufferedFile& out) {
    return out.position;
}

void bufferedfile_seek(BufferedFile& out, std::int64_t offset) {
    out.position = offset;
}

bool bufferedfile_flush(BufferedFile& out) {
    flush(out);
    return out.file.flush();
}

bool bufferedfile_close(BufferedFile& out) {
    flush(out);
    return out.file.close();
}
