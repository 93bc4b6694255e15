/*
 * Indexes the lumps of an archive or a folder in a hash table and gives the same access to both
 * kinds. indexlumpfile() and lumpindex_fromfolder() fill an index through lumpindex_add(); the
 * lump functions then pick a row of lump_methods by the alternative that Lump::storage holds.
 * Archived lumps share the index's one open file, so their reads seek first, while a file lump has
 * a file of its own that lump_open() opens. The temporary lumps made by lump_asfilelump() are held
 * outside the index and can outlive it.
 */
#include "foundation/lump_index.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/hash.h"
#include "foundation/lump_entry.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/random.h"

namespace {

constexpr int bucket_count = 512;
constexpr int temporary_name_choices = 100'000'000;

// A game has a few lumps for each of its maps, which are numbered in 16 bits, and a few thousand others.
constexpr int most_lumps = 1 << 20;

// Temporary lumps belong to no index. Each lives here until its last close.
std::vector<std::unique_ptr<Lump>> temporary_lumps;

std::size_t bucket_of(std::string_view name) {
    return hash_string(name) % bucket_count;
}

// An explicit name wins. Without an owner there is no folder to build a path from, so the name is
// returned even if it is empty.
std::string file_of(const Lump& lump, const FileLump& storage) {
    if (!storage.file_name.empty() || !lump.owner)
        return storage.file_name;
    return path_join(lump.owner->path, lump.name);
}

void warn_if_still_open(const Lump& lump) {
    if (lump.opencount != 0)
        debug("{} at destruction had nonzero opencount {}", lump.name, lump.opencount);
}

void archivedlump_destruct(Lump& lump) {
    warn_if_still_open(lump);
}

// The owner's archive, standing at a byte of the lump's data; null when it is not kept open.
File* archive_at(Lump& lump, int offset) {
    if (!lump.owner || !lump.owner->archive) {
        debug("lumped file not open");
        return nullptr;
    }
    // Positions are counted from 1 but seek() counts from 0: data at byte 10 is stored as 11, and
    // offset 3 seeks to 11 - 1 + 3 = 13.
    lump.owner->archive.seek(std::get<ArchivedLump>(lump.storage).data_position - 1 + offset);
    return &lump.owner->archive;
}

bool archivedlump_writetofile(Lump& lump, File& target) {
    File* archive = archive_at(lump, 0);
    return archive && copy_bytes(*archive, target, lump.length);
}

int archivedlump_read(Lump& lump, int offset, std::span<char> buffer) {
    File* archive = archive_at(lump, offset);
    // Keeps the read from running on into the next entry. With a length of 100 and a buffer of 64,
    // offset 90 gives 10 bytes and offset 120 gives none.
    const int count = clamp_int(lump.length - offset, 0, size_of(buffer));
    return archive ? static_cast<int>(archive->read(buffer.data(), count)) : 0;
}

// Runs both when an index is freed and at the last close of a temporary lump. The file is closed
// before it is deleted, and only a temporary lump with an explicit name has its file deleted.
void filelump_destroy(Lump& lump) {
    warn_if_still_open(lump);
    auto& storage = std::get<FileLump>(lump.storage);
    storage.file.close();
    if (!storage.temporary)
        return;
    if (storage.file_name.empty())
        debug("FileLump without explicit filename marked temp");
    else
        delete_file_checked(storage.file_name);
}

void filelump_open(Lump& lump) {
    ++lump.opencount;
    auto& storage = std::get<FileLump>(lump.storage);
    // Nested opens share one file, which stays open until the count is back at zero.
    if (!storage.file)
        storage.file = File(file_of(lump, storage), FileMode::read);
}

void filelump_close(Lump& lump) {
    if (--lump.opencount != 0)
        return;
    auto& storage = std::get<FileLump>(lump.storage);
    storage.file.close();
    if (storage.temporary) {
        filelump_destroy(lump);
        // This frees the lump itself, so neither `lump` nor `storage` may be used after it.
        std::erase_if(temporary_lumps, [address = &lump](const auto& held) { return held.get() == address; });
    }
}

bool filelump_writetofile(Lump& lump, File& target) {
    // A second handle lets this work on a lump that is not open, and leaves the read position of
    // one that is. The size comes from the file because lumps of a folder index carry a length of
    // 0.
    File source(file_of(lump, std::get<FileLump>(lump.storage)), FileMode::read);
    return source && copy_bytes(source, target, source.size());
}

int filelump_read(Lump& lump, int offset, std::span<char> buffer) {
    File& file = std::get<FileLump>(lump.storage).file;
    if (!file) {
        debug("open FileLump before read");
        return 0;
    }
    // The end of the file limits the read here, not lump.length, which is 0 for the lumps of a
    // folder index.
    file.seek(offset);
    return static_cast<int>(file.read(buffer.data(), buffer.size()));
}

// One row for each kind of storage. lump_read() has turned away negative offsets before `read` is
// called.
struct LumpMethodTable {
    void (*destruct)(Lump&);
    void (*open)(Lump&);
    void (*close)(Lump&);
    bool (*writetofile)(Lump&, File& target);
    int (*read)(Lump&, int offset, std::span<char> buffer);
};

// In the order of Lump::storage's alternatives.
constexpr LumpMethodTable lump_methods[] = {
    {archivedlump_destruct, [](Lump& lump) { ++lump.opencount; }, [](Lump& lump) { --lump.opencount; },
     archivedlump_writetofile, archivedlump_read},
    {filelump_destroy, filelump_open, filelump_close, filelump_writetofile, filelump_read},
};

const LumpMethodTable& methods_of(const Lump& lump) {
    // A new alternative in Lump::storage needs its row at the same position, or this would index
    // past the table or pick the wrong functions.
    return lump_methods[lump.storage.index()];
}

bool check_lump(const Lump* lump) {
    if (!lump)
        debug("Null lump error");
    return lump != nullptr;
}

// The lump starts without an owner and with an opencount of 0; lumpindex_add() sets the owner.
std::unique_ptr<Lump> new_lump(std::string_view name, int length, auto storage) {
    return std::make_unique<Lump>(
        Lump{.name = std::string(name), .length = length, .storage = std::move(storage)});
}

// Stricter than extraction: the name is one character shorter, and the data must be all there.
bool index_next_entry(LumpIndex& index, std::int64_t archive_size) {
    File& archive = index.archive;
    const std::string name = read_lump_name(archive, max_lump_name_length);
    // A name that fills the limit of 50 was cut off before its NUL was read, so 49 characters are
    // the most that pass.
    const bool too_long = size_of(name) == max_lump_name_length;
    if (too_long || name.empty() || archive.tell() >= archive_size) {
        log_corrupt_lump_name(index.path, too_long ? "lump name too long" : "garbage");
        return false;
    }
    if (size_of(index.lumps) == most_lumps) {
        log_corrupt_lump_name(index.path, "too many lumps");
        return false;
    }
    const int length = read_lump_length(archive);
    // A negative length would send the walk backwards over entries already read. A lump may end
    // exactly where the archive does, as the last one normally will.
    if (length < 0 || archive.tell() + length > archive_size) {
        log_corrupt_lump_size(index.path, length, archive_size);
        return false;
    }
    // The position must be taken before the seek below moves the file on to the next entry.
    lumpindex_add(index, new_lump(name, length, ArchivedLump{archive.tell() + 1}));
    archive.seek(archive.tell() + length);
    return true;
}

} // namespace

LumpIndex::LumpIndex() {
    lumpindex_init(*this);
}

LumpIndex::~LumpIndex() {
    lumpindex_free(*this);
}

void lumpindex_init(LumpIndex& index) {
    // Freeing first lets this also reset an index in use. The buckets must exist before any add or
    // find, as both subscript them by hash without a check.
    lumpindex_free(index);
    index.buckets.resize(bucket_count);
}

void lumpindex_free(LumpIndex& index) {
    index.archive.close();
    for (const auto& lump : index.lumps) {
        // The destruct functions run without an owner, so they can't reach back into an index that
        // is being taken apart.
        lump->owner = nullptr;
        methods_of(*lump).destruct(*lump);
    }
    // The buckets hold plain pointers to these lumps, so the two are emptied together. References
    // handed out by lumpindex_add() and lumpindex_find() end here as well.
    index.lumps.clear();
    index.buckets.clear();
    index.path.clear();
}

Lump& lumpindex_add(LumpIndex& index, std::unique_ptr<Lump> lump) {
    lump->owner = &index;
    // The bucket only borrows the lump, and its pointer must be taken before the move below. It
    // stays valid when index.lumps grows, since that moves the owning pointers and not the lumps.
    index.buckets[bucket_of(lump->name)].push_back(lump.get());
    return *index.lumps.emplace_back(std::move(lump));
}

Lump* lumpindex_find(const LumpIndex& index, std::string_view name) {
    // Of two lumps with the same name the one added first is found. Names from an archive were
    // stored in lower case, so they must be asked for in lower case.
    for (Lump* lump : index.buckets[bucket_of(name)])
        if (lump->name == name)
            return lump;
    return nullptr;
}

void LumpIndex_debug(const LumpIndex& index) {
    debug("===LumpIndex_debug===");
    std::size_t counted = 0;
    for (std::size_t bucket = 0; bucket < index.buckets.size(); ++bucket) {
        counted += index.buckets[bucket].size();
        // Recomputing the bucket can reveal a lump whose name was changed after it was added,
        // which lumpindex_find() would miss.
        for (const Lump* lump : index.buckets[bucket])
            if (bucket_of(lump->name) != bucket)
                debug("LumpIndex_debug error: lump in wrong bucket");
    }
    if (counted != index.lumps.size())
        debug("error: {} lumps in table, {} recorded", counted, index.lumps.size());

    for (const auto& lump : index.lumps) {
        debug(lump->name);
        if (const auto* archived = std::get_if<ArchivedLump>(&lump->storage))
            debug("  at {} len {}", archived->data_position, lump->length);
        else
            debug("  in {}", index.path);
    }
    debug("=====================");
}

std::unique_ptr<LumpIndex> indexlumpfile(std::string_view archive, bool keep_open) {
    auto index = std::make_unique<LumpIndex>();
    index->path = archive;
    index->archive = File(archive, FileMode::read);
    if (!index->archive) {
        debug("indexlumpfile: could not read {}", archive);
        return nullptr;
    }
    const std::int64_t size = index->archive.size();
    // The body runs at least once, so an empty archive is reported as corrupt. One bad entry
    // discards the whole index, including the lumps already added.
    do {
        if (!index_next_entry(*index, size))
            return nullptr;
    } while (index->archive.tell() < size);

    if (!keep_open)
        index->archive.close();
    return index;
}

std::unique_ptr<LumpIndex> lumpindex_fromfolder(std::string_view folder) {
    auto index = std::make_unique<LumpIndex>();
    index->path = folder;
    for (const std::string& name : find_files(folder, "*.*"))
        lumpindex_add(*index, new_lump(name, 0, FileLump{}));
    return index;
}

void lump_open(Lump& lump) {
    methods_of(lump).open(lump);
}

void lump_close(Lump& lump) {
    methods_of(lump).close(lump);
}

int lump_read(Lump* lump, int offset, std::span<char> buffer) {
    return check_lump(lump) && offset >= 0 ? methods_of(*lump).read(*lump, offset, buffer) : 0;
}

bool lump_writetofile(Lump* lump, std::string_view folder) {
    if (!check_lump(lump))
        return false;
    const std::string target = path_join(folder, lump->name);
    const auto copy_data = [lump](File& out) { return methods_of(*lump).writetofile(*lump, out); };
    // The name may come straight from an archive, so it is tested before rewrite_file() can touch
    // the target.
    if (is_plain_file_name(lump->name) && rewrite_file(target, copy_data))
        return true;
    debug("Could not unlump to {}", target);
    return false;
}

Lump* lump_asfilelump(Lump& lump) {
    if (auto* storage = std::get_if<FileLump>(&lump.storage)) {
        // Filling in the name lets the caller read the path from the storage.
        storage->file_name = file_of(lump, *storage);
        ++lump.opencount;
        return &lump;
    }
    const std::string file_name =
        temp_file(fmt::format("{}_{}", random_below(temporary_name_choices), lump.name));
    // The lump is written under its own name and then renamed with a number in front, such as
    // 42_a.txt, so that several temporary copies of one lump can exist together.
    if (!lump_writetofile(&lump, temp_folder) || !rename_file(temp_file(lump.name), file_name))
        return nullptr;
    temporary_lumps.push_back(
        new_lump(lump.name, lump.length, FileLump{.file_name = file_name, .temporary = true}));
    // The count starts at 1, so a single lump_close() by the caller deletes the file and frees the
    // lump.
    temporary_lumps.back()->opencount = 1;
    return temporary_lumps.back().get();
}

std::unique_ptr<LumpStream> lumprw_open(Lump& lump) {
    // The stream only borrows the lump, which must outlive it. Opening and closing a stream leave
    // the lump's opencount alone.
    return std::make_unique<LumpStream>(LumpStream{.lump = &lump});
}

void lumprw_close(std::unique_ptr<LumpStream> stream) {
    stream.reset();
}

int lumprw_seek(LumpStream& stream, int offset, SeekFrom whence) {
    const int length = stream.lump->length;
    const int origin = whence == SeekFrom::start ? 0 : whence == SeekFrom::current ? stream.offset : length;
    // The sum is made in 64 bits so that it can't overflow before it is clamped. In a lump of 100
    // bytes, moving 50 on from offset 80 stops at 100.
    stream.offset = static_cast<int>(clamp_int64(std::int64_t{origin} + offset, 0, length));
    return stream.offset;
}

int lumprw_read(LumpStream& stream, void* buffer, int item_size, int item_count) {
    if (item_size <= 0 || item_count <= 0)
        return 0;
    const std::size_t wanted = saturate_to_int32(std::int64_t{item_size} * item_count);
    const int count = lump_read(stream.lump, stream.offset, {static_cast<char*>(buffer), wanted});
    // The stream moves by bytes, not whole items: with 10 bytes left and three items of 4 wanted,
    // it moves 10 and returns 2.
    lumprw_seek(stream, count, SeekFrom::current);
    return count / item_size;
}
