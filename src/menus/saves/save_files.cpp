#include "menus/saves/save_files.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/reload/document_file.h"
#include "menus/saves/save_checks.h"
#include "menus/saves/save_document.h"
#include "menus/saves/save_problems.h"

#include <cerrno>
#include <optional>

using namespace Reload;

std::string save_folder;

namespace {

bool write_running_game(const std::string& file) {
    const DocumentPtr document = CreateDocumentWithRoot(save_root_name);
    Node* root = DocumentRoot(document.get());
    save_rsav_root(root);
    // A game that could not be loaded again must not take the place of one that can.
    return check_playable(summarize_rsav_root(root)) && SerializeBin(file, document.get());
}

// Another player may be moving the same file aside at this moment, or may have moved it and saved in its
// place already: a file aside is never replaced, and a file that has gone needs no moving. Nothing when it
// cannot be moved; "" when it had gone.
std::optional<std::string> move_aside(const std::string& file) {
    for (;;) {
        std::string aside = free_name_beside(file, ".unreadable");
        if (rename_file_unless_taken(file, aside))
            return aside;
        if (errno == ENOENT)
            return "";
        if (errno != EEXIST)
            return std::nullopt;
    }
}

} // namespace

std::string save_slot_file(int slot) {
    return path_join(save_folder, fmt::format("{}.rsav", slot));
}

DocumentPtr read_save_document(int slot) {
    const std::string file = save_slot_file(slot);
    if (!file_exists(file))
        return nullptr;
    DocumentPtr document = LoadDocument(file, Loading::delayed);
    if (document && NodeName(DocumentRoot(document.get())) != save_root_name) {
        const ScopedSaveSlot reading(slot);
        rsav_error("root node is not rsav");
        return nullptr;
    }
    return document;
}

DocumentPtr read_saved_game_document(int slot) {
    DocumentPtr document = read_save_document(slot);
    return has_save_version(DocumentRoot(document.get())) ? std::move(document) : nullptr;
}

bool save_slot_unreadable(int slot) {
    const ScopedSaveSlot reading(slot);
    const DocumentPtr document = read_save_document(slot);
    if (!document)
        return file_exists(save_slot_file(slot));
    Node* root = DocumentRoot(document.get());
    if (!has_save_version(root))
        return !holds_only_globals(root);
    return !check_playable(summarize_rsav_root(root));
}

// Scripts and the quick-save key save without asking anybody.
bool write_save_document(int slot) {
    const ScopedSaveSlot writing(slot);
    const std::string file = save_slot_file(slot);
    if (!save_slot_unreadable(slot))
        return write_running_game(file);

    // Where the disk cannot move a file without the risk of replacing another, it stays where it is.
    const std::optional<std::string> aside = move_aside(file);
    if (!aside) {
        debug("The save {} cannot be read, and it could not be moved aside ({}): it has been left as it is, "
              "and the game has not been saved over it",
              file, errno_text());
        return false;
    }
    if (!write_running_game(file)) {
        // Another player may have saved in its place meanwhile.
        if (!aside->empty() && !rename_file_unless_taken(*aside, file))
            debug("The unreadable file {} has been kept as {}", file, *aside);
        return false;
    }
    if (!aside->empty())
        debug("The unreadable file {} has been kept as {}", file, *aside);
    return true;
}
