// Random access to the lumps of an archive or an unpacked game folder, without unpacking.
#pragma once

#include "foundation/binary_file.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct LumpIndex;

// A lump inside its owner's archive.
struct ArchivedLump {
    std::int64_t data_position = 0; // counted from 1
};

// A lump in a file of its own.
struct FileLump {
    File file;
    std::string file_name;  // empty means the owner's path + the lump's name
    bool temporary = false; // the file is deleted with the lump
};

struct Lump {
    std::string name;
    int length = 0;
    LumpIndex* owner = nullptr;
    int opencount = 0;
    std::variant<ArchivedLump, FileLump> storage;
};

struct LumpIndex {
    LumpIndex();
    ~LumpIndex();
    LumpIndex(const LumpIndex&) = delete;
    LumpIndex& operator=(const LumpIndex&) = delete;

    std::vector<std::vector<Lump*>> buckets;
    std::vector<std::unique_ptr<Lump>> lumps; // in the order they were added
    File archive;
    std::string path;
};

// The constructor and the destructor call these. A freed index is unusable until it is set up again.
void lumpindex_init(LumpIndex& index);
void lumpindex_free(LumpIndex& index);

Lump& lumpindex_add(LumpIndex& index, std::unique_ptr<Lump> lump);
Lump* lumpindex_find(const LumpIndex& index, std::string_view name); // by exact name
void LumpIndex_debug(const LumpIndex& index);

// Null, with a log line, for an archive that is unreadable or corrupt. Lumps can be read only from an
// archive that is kept open.
std::unique_ptr<LumpIndex> indexlumpfile(std::string_view archive, bool keep_open);
std::unique_ptr<LumpIndex> lumpindex_fromfolder(std::string_view folder);

void lump_open(Lump& lump);

// The last close of a temporary lump deletes its file and frees it.
void lump_close(Lump& lump);

// Returns the bytes read.
int lump_read(Lump* lump, int offset, std::span<char> buffer);

bool lump_writetofile(Lump* lump, std::string_view folder);

// The lump as one that has a file of its own, opened once; null on failure. End its use with lump_close().
Lump* lump_asfilelump(Lump& lump);

struct LumpStream {
    Lump* lump = nullptr;
    int offset = 0;
};

enum class SeekFrom { start, current, end };

std::unique_ptr<LumpStream> lumprw_open(Lump& lump);
void lumprw_close(std::unique_ptr<LumpStream> stream);
int lumprw_seek(LumpStream& stream, int offset, SeekFrom whence);

// Returns the whole items read.
int lumprw_read(LumpStream& stream, void* buffer, int item_size, int item_count);
