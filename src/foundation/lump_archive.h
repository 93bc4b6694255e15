// Lump archives: named files laid end to end, each as its name, a NUL, its length and its data.
// Failures are logged, and stop the work at the entry where they occur.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Extracts the lumps that match the pattern, under lower-case names. False only when a lump could not be
// written, which errno_text() then explains; a damaged archive is the game's affair, and only logged.
bool unlumpfile(std::string_view archive, std::string_view pattern, std::string_view folder);
bool unlumpfile_all(std::string_view archive, std::string_view folder);

// Copies one lump out of either an archive or an unpacked game folder, with the same result.
bool lump_extract_to(std::string_view source, std::string_view lump_name, std::string_view folder,
                     bool only_if_present = true);

bool lump_find_in_file(std::string_view archive, std::string_view lump_name);

// "" matches every name and "?" any character. A final "*" matches any ending; any other "*" matches at
// least one character.
bool lumpname_match(std::string_view name, std::string_view pattern);

// Writes a new archive of the named files of a folder, skipping those that cannot be stored.
bool lumpfiles(std::span<const std::string> names, std::string_view archive, std::string_view folder);

// Puts first the two lumps that the file browser reads, and drops temporary files.
void lumplist_order(std::vector<std::string>& names);
