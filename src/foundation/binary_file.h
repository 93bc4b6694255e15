// An open file, and the little-endian fields that game files are made of.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

enum class FileMode {
    read,               // an existing file
    update,             // read and write; created when missing, never truncated
    create,             // read and write; created or truncated
    append,             // write at the end, never through a link; created when missing
    fresh,              // read and write; fails when the name is taken
    read_without_links, // an existing file that the name itself holds, not one that a link leads to
};

// Tells one file from another, whatever names it has.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Every operation on a file that did not open is harmless: reads give zeros and writes fail.
// Its own offsets count from 0.
class File {
public:
    File() = default;
    File(std::string_view path, FileMode mode);

    // Opens the path as it is spelt, without the search that ignores case.
    static File open_exact(const std::string& path, FileMode mode);

    explicit operator bool() const { return stream_ != nullptr; }

    std::int64_t size();
    std::int64_t tell() const { return offset_; }
    void seek(std::int64_t offset); // a negative offset counts as 0
    bool at_end() { return tell() >= size(); }

    // Returns the bytes that the file had; the rest of the destination becomes zeros.
    std::size_t read(void* destination, std::size_t length);

    // Exactly `length` bytes, with zeros for those past the end.
    std::string read_bytes(std::size_t length);

    void write(const void* source, std::size_t length);
    void write(std::string_view data) { write(data.data(), data.size()); }

    // Whether a write has not arrived, so that a long writer can stop at its first failure.
    bool write_failed() const { return failed_; }

    // True when the file had opened and every write, and the closing itself, succeeded.
    bool close();

    // The same without closing: every byte written so far has reached the file, or, for the second, the disk
    // itself. Either goes through the open file, never through a name, which may lead elsewhere by now.
    bool flush();
    bool flush_to_disk();

    // An advisory lock on the open file, which the system lets go of when the file closes or its run ends in
    // any way. Never waits; after a failure errno says why, EWOULDBLOCK when somebody else holds it.
    bool try_lock();

    FileIdentity identity();

    // A regular file of the user that runs the program, of no other name: one that nobody else could have
    // put here so that writing it, or showing what it holds, reaches somebody else's file.
    bool is_own_file();

    // The bits of who may read, write and run the file (0 for a file that did not open); the second takes
    // away every bit that is not among `allowed`.
    int permissions();
    bool narrow_permissions(int allowed);

private:
    int descriptor() const { return stream_ ? fileno(stream_.get()) : -1; }

    enum class Transfer { none, reading, writing };
    bool prepare(Transfer transfer);

    struct Closer {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };
    std::unique_ptr<std::FILE, Closer> stream_;
    std::int64_t offset_ = 0;
    std::int64_t stream_offset_ = 0;
    Transfer last_transfer_ = Transfer::none;
    bool failed_ = false;
};

// Copies from offset to offset. False when the source ran out, and zeros were written in its place, or when
// a write failed, after which nothing more is written.
bool copy_bytes(File& source, File& target, std::int64_t length);

// Lengthens a shorter file with zeros and leaves its offset where it was.
void pad_file_to_size(File& file, std::int64_t size);

// The field procedures count positions from 1. Position 0 is also the current one, and a position below
// -1 transfers nothing.
constexpr std::int64_t current_position = -1;

int readshort(File& file, std::int64_t position = current_position); // signed
int readbyte(File& file, std::int64_t position = current_position);  // 0..255
void writeshort(File& file, std::int64_t position, int value);
void writebyte(File& file, int byte, std::int64_t position = current_position);

int readshort_at(std::string_view path, std::int64_t position);
void writeshort_at(std::string_view path, std::int64_t position, int value);

// A length word, then room for `capacity` characters of one word or one byte each.
std::string readwordstring(File& file, int capacity);
std::string readbytestring(File& file, int capacity);
void writewordstring(File& file, int capacity, std::string_view text);
void writebytestring(File& file, int capacity, std::string_view text);
