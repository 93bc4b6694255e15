#include "foundation/lump_archive.h"

#include "foundation/arrays.h"
#include "foundation/binary_file.h"
#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/lump_entry.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/strings.h"

#include <optional>

namespace {

bool has_only_lump_characters(std::string_view name) {
    return to_lower(name).find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-.") == std::string::npos;
}

struct ArchiveReader {
    ArchiveReader(std::string_view archive, std::string_view pattern)
        : path(archive), file(archive, FileMode::read), size(file.size()),
          selects_unnamed(lumpname_match("", pattern)) {}

    std::string_view path;
    File file;
    std::int64_t size;
    bool selects_unnamed;
    std::int64_t next_entry = 0;
};

struct Entry {
    std::string name;
    int length;
};

// Leaves the file at the entry's data. Nothing at the end of the archive or at a corrupt entry.
std::optional<Entry> read_entry(ArchiveReader& reader) {
    // A single stray byte after the last lump, such as a final line feed, is no damage.
    if (reader.next_entry + 1 >= reader.size)
        return std::nullopt;
    reader.file.seek(reader.next_entry);
    std::string name = read_lump_name(reader.file, max_lump_name_length + 1);
    if (size_of(name) > max_lump_name_length) {
        log_corrupt_lump_name(reader.path, "lump name too long");
        return std::nullopt;
    }
    // The zeros of a damaged archive, such as a sparse file, read as entries without a name. A pattern that
    // selects the first stops there, as its target is the folder itself; any other would pass on without end.
    if (!has_only_lump_characters(name) || (name.empty() && !reader.selects_unnamed)) {
        log_corrupt_lump_name(reader.path, fmt::format("unallowable lump name '{}'", name));
        return std::nullopt;
    }
    if (reader.file.tell() >= reader.size)
        return std::nullopt;

    const int length = read_lump_length(reader.file);
    if (length < 0 || length > reader.size) {
        log_corrupt_lump_size(reader.path, length, reader.size);
        return std::nullopt;
    }
    reader.next_entry = reader.file.tell() + length;
    return Entry{std::move(name), length};
}

// A cut-off lump is filled up with zeros. Searching the folder for another spelling of each new name would
// take quadratic time, so only the names that were there before the extraction are looked up.
bool extract_entry(File& archive, const Entry& entry, const std::string& folder,
                   std::span<const std::string> earlier_files) {
    const auto copy_data = [&](File& target) {
        copy_bytes(archive, target, entry.length);
        return true;
    };
    const std::string path = path_join(folder, entry.name);
    if (find_string_array(earlier_files, entry.name) >= 0)
        return file_can_write(path) && rewrite_file(path, copy_data);
    File target = File::open_exact(path, FileMode::create);
    return target && copy_data(target) && target.close();
}

// False when the file was opened but could not be read.
bool add_lump(File& archive, std::string_view folder, std::string_view name) {
    const std::string stored_name = to_upper(name);
    if (size_of(name) > max_lump_name_length || !has_only_lump_characters(name)) {
        debug("lumpfiles: bad lump name '{}'", stored_name);
        return true;
    }
    File source(path_join(folder, name), FileMode::read);
    if (!source || source.size() > int32_max) {
        debug("failed to open {} for lumping", path_join(folder, stored_name));
        return true;
    }
    const auto length = static_cast<int>(source.size());
    archive.write(lump_header(stored_name, length));
    return copy_bytes(source, archive, length);
}

void swap_into_place(std::vector<std::string>& names, std::string_view name, int place) {
    const int index = find_string_array(names, name);
    if (index >= 0 && valid_index(names, place))
        std::swap(names[index], names[place]);
}

} // namespace

bool unlumpfile(std::string_view archive, std::string_view pattern, std::string_view folder) {
    const std::string wanted = to_lower(pattern);
    ArchiveReader reader(archive, wanted);
    if (!reader.file) {
        debug("unlumpfile: {} not readable", archive);
        return true;
    }
    const bool wants_one_lump = !wanted.empty() && wanted.find_first_of("*?") == std::string::npos;
    const std::string target_folder = resolve_path(folder);
    const auto earlier_files = find_files(folder.empty() ? "." : folder, "*.*", Listing::files, true);

    while (const auto entry = read_entry(reader)) {
        if (!lumpname_match(entry->name, wanted))
            continue;
        if (!extract_entry(reader.file, *entry, target_folder, earlier_files)) {
            debug("unlumpfile({}): {} not writeable", archive, path_join(folder, entry->name));
            return false;
        }
        if (wants_one_lump)
            return true;
    }
    return true;
}

bool unlumpfile_all(std::string_view archive, std::string_view folder) {
    return unlumpfile(archive, "", folder);
}

bool lump_extract_to(std::string_view source, std::string_view lump_name, std::string_view folder,
                     bool only_if_present) {
    if (!is_plain_file_name(lump_name)) {
        debug("lump_extract_to: unallowable lump name '{}'", lump_name);
        return true;
    }
    if (!folder_exists(source))
        return unlumpfile(source, lump_name, folder);
    const std::string file = path_join(source, lump_name);
    return (only_if_present && !file_exists(file)) || copy_file_writable(file, path_join(folder, lump_name));
}

bool lump_find_in_file(std::string_view archive, std::string_view lump_name) {
    const std::string wanted = to_lower(lump_name);
    ArchiveReader reader(archive, wanted);
    while (const auto entry = read_entry(reader))
        if (lumpname_match(entry->name, wanted))
            return true;
    return false;
}

bool lumpname_match(std::string_view name, std::string_view pattern) {
    if (pattern.empty())
        return true;

    // Where to try again, one character further on, when what follows the last "*" does not fit.
    std::optional<std::size_t> retry_pattern;
    std::size_t retry_name = 0;

    std::size_t w = 0;
    for (std::size_t s = 0; s < name.size();) {
        const bool pattern_left = w < pattern.size();
        if (pattern_left && pattern[w] == '*') {
            if (++w == pattern.size())
                return true;
            retry_pattern = w;
            retry_name = ++s;
        } else if (pattern_left && (pattern[w] == name[s] || pattern[w] == '?')) {
            ++w;
            ++s;
        } else if (retry_pattern) {
            w = *retry_pattern;
            s = ++retry_name;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of('*', w) == std::string_view::npos;
}

bool lumpfiles(std::span<const std::string> names, std::string_view archive, std::string_view folder) {
    const bool written = rewrite_file(archive, [&](File& out) {
        for (const std::string& name : names)
            if (!add_lump(out, folder, name))
                return false;
        return true;
    });
    if (!written)
        debug("lumpfiles: Could not open file {}", archive);
    return written;
}

void lumplist_order(std::vector<std::string>& names) {
    swap_into_place(names, "browse.txt", 0);
    swap_into_place(names, "archinym.lmp", 1);
    std::erase_if(names, [](const std::string& name) { return to_lower(name).ends_with(".tmp"); });
}
