// Whole files and folders. Games come from a world where names ignore case, so every procedure here, and
// File, finds a name through resolve_path().
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class File;

// The path as the disk spells it: each component by its exact name, else by a match that ignores case,
// else as given. Needed only to hand a path to a library.
std::string resolve_path(std::string_view path);

// False for folders.
bool file_can_read(std::string_view file);
bool file_exists(std::string_view file);

// Creates the file, empty, when it is missing.
bool file_can_write(std::string_view file);

bool folder_exists(std::string_view path);

// Whether anything holds the name: a file, a folder, a link (even one that leads nowhere), anything.
bool name_is_taken(std::string_view path);

// The first of file + word + "1", "2", ... that nothing holds.
std::string free_name_beside(std::string_view file, std::string_view word);

// Whether a file of the folder is also found outside it: a symbolic link, or a file of more than one name.
// Writing to such a file would change what lies outside.
bool folder_shares_files(std::string_view folder);

// Whether a file can be made in the folder. This makes and deletes an empty probe file in it. Anyone who can
// write to a shared folder can take every probe name that can be foreseen, so once one is taken the probe
// goes on under names that nobody can; a folder where a hundred names in a row are taken counts as not
// writable, as does one whose first name is taken after the program has been asked to end.
bool folder_takes_new_files(std::string_view folder);

// That, for a game's folder: and its "archinym.lmp", if it has one, can be changed.
bool folder_is_writable(std::string_view folder);

// Deletes the probes that runs which were killed during the test above left behind.
void remove_leftover_probes(std::string_view folder);

// In bytes; 0 for a missing file.
std::int64_t file_size(std::string_view file);

// "500 B", "2.0 KB", "5.0 MB", or "N/A" for a missing file.
std::string filesize_text(std::string_view file);

enum class Listing { files, folders };

// The sorted names that match a mask of "*" and "?", whatever their case; "" and "*.*" match every name.
// "." and ".." are never listed, and an empty folder name lists nothing.
std::vector<std::string> find_files(std::string_view folder, std::string_view mask,
                                    Listing listing = Listing::files, bool include_hidden = false);

// No file that the program reads whole comes near this size, but a damaged disk can leave a sparse file of
// any size, which must not become as large a piece of memory.
constexpr std::int64_t whole_file_limit = std::int64_t{64} << 20;

// Nothing when the file cannot be read, or is larger than the limit, which is logged as damage.
std::optional<std::string> read_whole_file(std::string_view file, std::int64_t limit = whole_file_limit);

// What a replaced file must come through. A working file belongs to this run alone; a lasting one outlives
// the run, perhaps in a folder that other runs share, and must come through a power cut.
enum class FileLife { working, lasting };

// Has `write` fill a draft (see drafts.h), which takes the old file's place only if `write` returns true and
// every byte arrives. A lasting file is flushed to the disk first, its folder after, and the abandoned drafts
// beside it go. Logs nothing: see errno_text().
bool rewrite_file(std::string_view file, const std::function<bool(File&)>& write,
                  FileLife life = FileLife::working);

// Replaces the file in one step; after a failure, which is logged, the old content still stands. A file that
// holds the content already is not written at all.
bool write_whole_file(std::string_view file, std::string_view content, FileLife life = FileLife::working);

// All of these log a failure and return false, unless told otherwise.
// Keeps the holes of a sparse file, and stops at the first failure (see copy_file_content()).
bool copy_file_writable(std::string_view source, std::string_view target);
// Leaves out a journal of somebody else's (see folder_transaction.h), which is no part of a game.
bool copy_folder_files(std::string_view source, std::string_view target, bool include_hidden = false);
bool makedir(std::string_view folder);
bool makedir_with_parents(std::string_view folder);

// A missing file is no failure.
bool delete_file_checked(std::string_view file);

// Deletes the folder's files and then the folder; subfolders are not entered.
void kill_folder(std::string_view folder);

// Overwrites the target in one step; both must lie on one file system. Logs nothing: see errno_text().
bool rename_file(std::string_view source, std::string_view target);

// The same, but fails with EEXIST where the target is taken, which it never replaces. Where the file system
// can neither rename so nor make a second name for a file, it fails and changes nothing (EPERM, EOPNOTSUPP,
// EMLINK and the like, as a link gives them).
bool rename_file_unless_taken(std::string_view source, std::string_view target);

void touch_file(std::string_view file);
