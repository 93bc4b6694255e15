/*
 * Reads and builds the header in front of a lump's data: the name with its NUL, then the length.
 * read_lump_name() must run before read_lump_length(), which starts where the name left the file.
 */
#include "foundation/lump_entry.h"

#include "foundation/binary_file.h"
#include "foundation/debug_log.h"
#include "foundation/little_endian.h"
#include "foundation/numbers.h"
#include "foundation/strings.h"

std::string read_lump_name(File& archive, int limit) {
    std::string name;
    while (size_of(name) < limit) {
        const int byte = readbyte(archive);
        if (byte == 0)
            break;
        name += static_cast<char>(byte);
    }
    return to_lower(name);
}

// The length is two little-endian words, but the high word comes first.
int read_lump_length(File& archive) {
    const int high = readshort(archive);
    // The mask keeps a low word of 0x8000 or more from spilling sign bits over the high one: the
    // words 1 and 0x8000 give 98304.
    const int low = readshort(archive) & 0xFFFF;
    return high << 16 | low;
}

std::string lump_header(std::string_view name, int length) {
    std::string header = std::string(name) + '\0';
    append_int16(header, length >> 16);
    append_int16(header, length);
    return header;
}

void log_corrupt_lump_name(std::string_view archive, std::string_view problem) {
    debug("corrupt lump file {} : {}", archive, problem);
}

void log_corrupt_lump_size(std::string_view archive, int length, std::int64_t archive_size) {
    debug("{}: corrupt lump size {} exceeds source size {}", archive, length, archive_size);
}
