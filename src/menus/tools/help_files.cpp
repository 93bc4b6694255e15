/*
 * Finds, reads and writes help texts, stored as one text file for each key. Reading searches the
 * help folders for the file itself, while saving goes to the first help folder that exists, so a
 * text read from one folder may be saved in another. The search uses documents_folder, which
 * find_documents_folder() must have set beforehand. Failures to save are reported on the screen
 * and not returned to the caller.
 */
#include "menus/tools/help_files.h"

#include "foundation/files.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "graphics/error_screen.h"

#include <fmt/core.h>

std::string documents_folder;

namespace {

std::string help_file_name(std::string_view help_key) {
    return fmt::format("{}.txt", help_key);
}

// Only a file that exists may be tried: file_can_write() would create an empty one, which would then hide the
// real text in a later folder.
bool is_write_protected(const std::string& file) {
    return file_exists(file) && !file_can_write(file);
}

} // namespace

void find_documents_folder() {
    documents_folder = path_join(home_folder(), "My Documents");
    // "Documents" is the fallback and is not checked, so the stored folder may not exist.
    if (!folder_exists(documents_folder))
        documents_folder = path_join(home_folder(), "Documents");
}

bool exists_in_folder(std::string_view folder, std::string_view file) {
    return file.empty() ? folder_exists(folder) : file_exists(path_join(folder, file));
}

std::string find_help_folder(std::string_view file) {
    // The order sets the priority: a help file under the documents folder hides one of the same
    // name beside the program.
    for (const std::string& parent : {documents_folder, current_folder(), program_folder()}) {
        if (std::string folder = path_join(parent, help_folder_name); exists_in_folder(folder, file))
            return folder;
    }
    return path_join(current_folder(), help_folder_name);
}

std::string load_help_text(std::string_view help_key) {
    const std::string name = help_file_name(help_key);
    const auto content = read_whole_file(path_join(find_help_folder(name), name));
    if (!content)
        return fmt::format("No help found for \"{}\"", help_key);
    // Rebuilding the text line by line gives the last line a line feed too, even if the file lacks
    // one.
    std::string text;
    for (const std::string& line : split_lines(*content))
        text += line + '\n';
    return text;
}

bool help_file_is_writable(std::string_view folder, std::string_view help_key) {
    // For a missing folder the parent has to be writable, and no plain file may already occupy the
    // folder's name.
    if (!folder_exists(folder))
        return !file_exists(folder) && folder_is_writable(path_without_filename(folder) + '/');
    return folder_is_writable(folder) && !is_write_protected(path_join(folder, help_file_name(help_key)));
}

void save_help_text(std::string_view help_key, std::string_view text) {
    // Called without a file name, as in the writability check before editing, so both settle on
    // the same folder.
    const std::string folder = find_help_folder();
    if (!folder_exists(folder) && !makedir(folder)) {
        notification(fmt::format("\"{}\" does not exist and could not be created.", folder));
        return;
    }
    const std::string file = path_join(folder, help_file_name(help_key));
    // For "abc \n" the last kept index is 2, so 3 characters remain. For text of nothing but
    // blanks the search gives npos, and npos + 1 wraps to 0, which leaves an empty text.
    const std::string_view trimmed = text.substr(0, text.find_last_not_of(" \r\n") + 1);
    if (is_write_protected(file) ||
        !write_whole_file(file, fmt::format("{}\r\n", trimmed), FileLife::lasting))
        notification(fmt::format("help file \"{}\" is not writeable.", file));
}
