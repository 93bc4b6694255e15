// The files that hold help texts, and where they are looked for.
#pragma once

#include <string>
#include <string_view>

constexpr std::string_view help_folder_name = "vdthelp";

extern std::string documents_folder;

void find_documents_folder();

// With an empty file name: whether the folder itself exists.
bool exists_in_folder(std::string_view folder, std::string_view file);

// The first help folder that holds the file: in the documents, the current or the program's folder. Failing
// that, the one in the current folder, which may not exist.
std::string find_help_folder(std::string_view file = {});

// Each line ends with a line feed. Without a file, the text says that there is no help.
std::string load_help_text(std::string_view help_key);

// Leaves nothing behind on the disk. A folder that is missing will do if it can be made.
bool help_file_is_writable(std::string_view folder, std::string_view help_key);

// A failure keeps the old file, and is shown to the player.
void save_help_text(std::string_view help_key, std::string_view text);
