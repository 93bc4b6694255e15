/*
 * Keeps a 64-bit offset and a lasting failure flag beside a stdio stream, and builds little-endian
 * field access on top of them. Opening goes through open() so that checks can be made on the
 * descriptor, and only an accepted one becomes a stream. A seek merely notes the offset; prepare()
 * moves the stream at the next read or write. Failed writes collect in failed_, which close() and
 * flush() report, so a writer has to end with one of them to learn whether its data arrived.
 */
#include "foundation/binary_file.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/folder_transaction.h"
#include "foundation/little_endian.h"
#include "foundation/numbers.h"

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int word_size = 2;
constexpr int byte_size = 1;

// open_exact() uses the mode's number as the index, so the rows below have to stay in the order of
// the FileMode enumerators.
struct OpenMode {
    int flags;
    const char* stream_mode;
    bool truncates = false; // once the open file is known to be one that may be written
};

// By FileMode. A change never follows a symbolic link out of the folder that seems to hold the file.
constexpr std::array<OpenMode, 6> open_modes{{
    {O_RDONLY, "rb"},
    {O_RDWR | O_CREAT | O_NOFOLLOW, "r+b"},
    {O_RDWR | O_CREAT | O_NOFOLLOW, "r+b", true},
    {O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, "ab"},
    {O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, "r+b"},
    {O_RDONLY | O_NOFOLLOW, "rb"},
}};

constexpr mode_t permission_bits = 0777;

// All zeros for a file that did not open.
struct stat status_of_open(int descriptor) {
    struct stat status {};
    if (descriptor < 0 || fstat(descriptor, &status) != 0)
        return {};
    return status;
}

bool changes_the_file(FileMode mode) {
    return mode == FileMode::update || mode == FileMode::create || mode == FileMode::fresh;
}

// The name may have changed hands since the transaction looked at it, so the open file is looked at before it
// is cut short or written.
bool may_change(const std::string& path, int descriptor, const struct stat& status, bool truncates) {
    // The truncation comes last, so a file that may_write_through() refuses keeps its contents.
    // Only a regular file is cut, since ftruncate() fails on a pipe or a terminal.
    return may_write_through(path, descriptor) &&
           (!truncates || !S_ISREG(status.st_mode) || ftruncate(descriptor, 0) == 0);
}

// False for a position at which nothing is transferred.
bool go_to_field(File& file, std::int64_t position) {
    // Position 10 seeks to offset 9. Positions 0 and -1 leave the offset alone and still count as
    // valid; -2 does not.
    if (position > 0)
        file.seek(position - 1);
    return position >= current_position;
}

void write_field(File& file, std::int64_t position, int value, int width) {
    std::string field;
    append_little_endian(field, value, width);
    if (go_to_field(file, position))
        file.write(field);
}

std::string read_string_field(File& file, int capacity, int character_width) {
    capacity = max_int(capacity, 0);
    // The length comes from the file, so it is clamped before it serves as an index: 300 with a
    // capacity of 40 gives 40.
    const int length = clamp_int(readshort(file), 0, capacity);
    // The whole room is read whatever the length, which leaves the offset behind the field:
    // capacity 10 with two-byte characters takes 2 + 20 bytes in all.
    const std::string field = file.read_bytes(capacity * character_width);
    std::string text;
    // The first byte of each character is its low one; the high byte of a word-sized character is
    // dropped.
    for (int i = 0; i < length; ++i)
        text += field[i * character_width];
    return text;
}

void write_string_field(File& file, int capacity, std::string_view text, int character_width) {
    std::string field;
    append_int16(field, min_int(capacity, size_of(text)));
    for (int i = 0; i < capacity; ++i)
        append_little_endian(field, uint8_at(text, i), character_width);
    file.write(field);
}

} // namespace

File::File(std::string_view path, FileMode mode) : File(open_exact(resolve_path(path), mode)) {}

File File::open_exact(const std::string& path, FileMode mode) {
    const auto [flags, stream_mode, truncates] = open_modes[static_cast<int>(mode)];
    File file;
    const bool changes = changes_the_file(mode);
    // This has to precede open(), because O_CREAT alone can already make the file.
    if (changes && !before_file_change(path))
        return file;
    // O_NONBLOCK means nothing for a file, but keeps a pipe in its place from hanging the program.
    const int descriptor = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (descriptor < 0)
        return file;

    struct stat status {};
    // open() accepts a directory for reading, so it is turned away here, with errno giving the
    // reason.
    if (fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode))
        errno = EISDIR;
    else if (!changes || may_change(path, descriptor, status, truncates))
        file.stream_.reset(fdopen(descriptor, stream_mode));
    // A directory, a refused change and a failed fdopen() all end here. No stream owns the
    // descriptor then, so it would leak.
    if (!file)
        ::close(descriptor);
    return file;
}

std::int64_t File::size() {
    if (!stream_)
        return 0;
    // Bytes still in the stream's buffer are invisible to fstat(), so without this a file just
    // written could seem too short.
    if (last_transfer_ == Transfer::writing && std::fflush(stream_.get()) != 0)
        failed_ = true;
    struct stat status {};
    return fstat(fileno(stream_.get()), &status) == 0 ? status.st_size : 0;
}

void File::seek(std::int64_t offset) {
    offset_ = max_int64(offset, 0);
}

// Moves the stream only when it must, since that empties its buffer. C demands a move between a read and
// a write.
bool File::prepare(Transfer transfer) {
    if (!stream_)
        return false;
    const bool turns = last_transfer_ != Transfer::none && last_transfer_ != transfer;
    // stream_offset_ is where the stream stands, offset_ where the caller wants to be. Sequential
    // transfers in one direction keep them equal and skip the seek.
    if ((turns || stream_offset_ != offset_) && fseeko(stream_.get(), offset_, SEEK_SET) != 0) {
        // fseeko() writes out buffered data first, so its failure after a write may mean lost
        // bytes and has to be remembered.
        failed_ |= last_transfer_ == Transfer::writing;
        return false;
    }
    last_transfer_ = transfer;
    return true;
}

std::size_t File::read(void* destination, std::size_t length) {
    if (length == 0)
        return 0;
    std::size_t count = 0;
    if (prepare(Transfer::reading)) {
        std::clearerr(stream_.get()); // The file may have grown since its end was last met.
        count = std::fread(destination, 1, length, stream_.get());
        stream_offset_ = offset_ += static_cast<std::int64_t>(count);
    }
    // When prepare() failed, count is still 0 and the whole destination is cleared.
    std::memset(static_cast<char*>(destination) + count, 0, length - count);
    return count;
}

std::string File::read_bytes(std::size_t length) {
    std::string data(length, '\0');
    read(data.data(), length);
    return data;
}

void File::write(const void* source, std::size_t length) {
    if (length == 0)
        return;
    if (!prepare(Transfer::writing) || std::fwrite(source, 1, length, stream_.get()) != length)
        failed_ = true;
    // The offset advances by the full length even after a failure, so later fields keep their
    // places; failed_ holds the error.
    stream_offset_ = offset_ += static_cast<std::int64_t>(length);
}

bool File::close() {
    // release() keeps the stream's deleter from closing it again. The fclose() runs even when
    // failed_ is set, and a second close() finds no stream and returns false.
    return stream_ && std::fclose(stream_.release()) == 0 && !failed_;
}

bool File::flush() {
    if (stream_ && std::fflush(stream_.get()) != 0)
        failed_ = true;
    return stream_ && !failed_;
}

bool File::flush_to_disk() {
    // fsync() covers only what the system has received, so the stream's own buffer has to go out
    // first.
    if (!flush())
        return false;
    announce_file_change();
    return fsync(descriptor()) == 0;
}

bool File::try_lock() {
    if (!stream_) {
        errno = EBADF;
        return false;
    }
    int result = 0;
    // A signal may interrupt flock() before it has an answer, which says nothing about the lock,
    // so it is asked again.
    do
        result = flock(descriptor(), LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// Two files that did not open both give zeros and compare equal, so test the files themselves
// first.
FileIdentity File::identity() {
    const struct stat opened = status_of_open(descriptor());
    return {.device = opened.st_dev, .inode = opened.st_ino};
}

bool File::is_own_file() {
    const struct stat opened = status_of_open(descriptor());
    return *this && S_ISREG(opened.st_mode) && opened.st_nlink == 1 && opened.st_uid == geteuid();
}

int File::permissions() {
    return static_cast<int>(status_of_open(descriptor()).st_mode & permission_bits);
}

bool File::narrow_permissions(int allowed) {
    // Masking the present bits can only remove some: 0644 with 0600 allowed becomes 0600, and 0600
    // with 0644 allowed stays 0600.
    return *this && fchmod(descriptor(), static_cast<mode_t>(permissions() & allowed)) == 0;
}

bool copy_bytes(File& source, File& target, std::int64_t length) {
    std::array<char, 64 << 10> chunk;
    bool complete = true;
    while (length > 0 && !target.write_failed()) {
        const std::size_t count = min_int64(length, chunk.size());
        // A short source spoils the result but not the loop: read() has zeroed the rest of the
        // chunk, so the target still gets its full length.
        complete &= source.read(chunk.data(), count) == count;
        target.write(chunk.data(), count);
        length -= static_cast<std::int64_t>(count);
    }
    return complete && !target.write_failed();
}

void pad_file_to_size(File& file, std::int64_t size) {
    if (file.size() >= size)
        return;
    // The gap before the last byte reads as zeros.
    const std::int64_t offset = file.tell();
    // Positions count from 1, so the byte lands at offset size - 1: padding 10 bytes to 16 writes
    // offset 15.
    writebyte(file, 0, size);
    file.seek(offset);
}

int readshort(File& file, std::int64_t position) {
    return go_to_field(file, position) ? int16_at(file.read_bytes(word_size), 0) : 0;
}

int readbyte(File& file, std::int64_t position) {
    return go_to_field(file, position) ? uint8_at(file.read_bytes(byte_size), 0) : 0;
}

void writeshort(File& file, std::int64_t position, int value) {
    write_field(file, position, value, word_size);
}

void writebyte(File& file, int byte, std::int64_t position) {
    write_field(file, position, byte, byte_size);
}

int readshort_at(std::string_view path, std::int64_t position) {
    File file(path, FileMode::read);
    return readshort(file, position);
}

void writeshort_at(std::string_view path, std::int64_t position, int value) {
    File file(path, FileMode::update);
    writeshort(file, position, value);
    // The destructor would drop the result of fclose(), so the file is closed by hand. A file that
    // did not open is reported here too.
    if (!file.close())
        debug("writeshort_at: could not write to {}", path);
}

std::string readwordstring(File& file, int capacity) {
    return read_string_field(file, capacity, word_size);
}

std::string readbytestring(File& file, int capacity) {
    return read_string_field(file, capacity, byte_size);
}

void writewordstring(File& file, int capacity, std::string_view text) {
    write_string_field(file, capacity, text, word_size);
}

void writebytestring(File& file, int capacity, std::string_view text) {
    write_string_field(file, capacity, text, byte_size);
}
