/*
 * Directs each slot operation to one of two formats: a document per slot in save_folder, or the
 * single old-format file. Saving goes to documents alone; loading turns to the old file when the
 * slot has no suitable document or when Shift asks for it. init_save_paths() has to run first, as
 * it sets the paths for both. Loading takes two steps, read_saved_game() to judge the game and
 * loadgame() to apply it.
 */
#include "menus/saves/save_slots.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/paths.h"
#include "foundation/reload/document_file.h"
#include "graphics/error_screen.h"
#include "graphics/input/keyboard.h"
#include "graphics/screen_palette.h"
#include "graphics/widgets/fades.h"
#include "menus/saves/save_checks.h"
#include "menus/saves/save_document.h"
#include "menus/saves/save_files.h"
#include "menus/saves/save_problems.h"
#include "menus/tools/help_screen.h"
#include "script/instances.h"
#include "world/game_selection.h"

#include <algorithm>

using namespace Reload;

namespace {

bool ensure_folder(const std::string& folder) {
    return folder_exists(folder) || makedir_with_parents(folder);
}

// Scripts often save while the screen is faded out, when the message would be invisible.
void report_failed_save(int slot) {
    // The copy lets a screen that was faded out return to that state after the message.
    const MasterPalette shown = screen_palette;
    masterpal_set(master_palette);
    notification("The game could not be saved to " + save_slot_file(slot));
    masterpal_set(shown);
}

// Shift has no effect on a slot that the old file lacks, so the document is still used there.
bool old_format_forced(int slot) {
    return (held(Key::left_shift) || held(Key::right_shift)) && old_save_slot_exists(slot);
}

void warn_of_newer_save() {
    rsav_error("new save file on old game player. Some data might get lost");
    screen_fadein();
    show_text_screen("This save file was created with a more recent version of the VELDTARN, and some things "
                     "will not load correctly.");
    screen_fadeout();
}

void new_loadgame(Node* root) {
    if (is_from_newer_player(root))
        warn_of_newer_save();
    load_rsav_root(root);
}

void new_loadglobalvars(int slot, int first, int last) {
    const ScopedSaveSlot reading(slot);
    if (const DocumentPtr document = read_save_document(slot)) {
        // Globals that are 0 have no node, so without this they would keep their present values.
        // It waits until the document has opened, so that a failed read clears nothing. Both ends
        // count: 10 to 12 clears three.
        std::fill_n(&global_vars[first], last - first + 1, 0);
        load_globals_node(DocumentRoot(document.get()), first, last);
    }
}

bool new_save_slot_used(int slot) {
    return read_saved_game_document(slot) != nullptr;
}

int new_count_used_save_slots() {
    int count = 0;
    for (int slot = 0; slot <= quick_save_slot; ++slot)
        count += new_save_slot_used(slot) ? 1 : 0;
    return count;
}

// Null means that a file exists but cannot be read as a save document; saveglobalvars() then stops
// instead of writing a fresh one over it.
DocumentPtr document_for_globals(int slot) {
    const std::string file = save_slot_file(slot);
    if (file_exists(file))
        return read_save_document(slot);
    debug_note("Save file missing: {}", file);
    debug_note("generating a globals-only file");
    return CreateDocumentWithRoot(save_root_name);
}

} // namespace

void init_save_paths() {
    // For a game file quest.rpg this gives quest.sav and the folder quest.saves. Only the folder
    // may move to settings_folder; the old file is looked for beside the game in either case.
    const std::string stem = path_without_extension(game_file);
    old_save_file = stem + ".sav";
    save_folder = stem + ".saves";
    if (folder_is_writable(path_without_filename(game_file) + '/') && ensure_folder(save_folder))
        return;
    save_folder = path_join(settings_folder, "saves");
    ensure_folder(save_folder);
}

bool savegame(int slot) {
    if (write_save_document(slot))
        return true;
    report_failed_save(slot);
    return false;
}

std::optional<SavedGame> read_saved_game(int slot) {
    const ScopedSaveSlot reading(slot);
    // Once a document with a version is found, it decides the result: if it is unplayable, the old
    // format is not tried.
    if (DocumentPtr document = old_format_forced(slot) ? nullptr : read_saved_game_document(slot)) {
        debug_note("loading awesome new loadgame from {}", save_slot_file(slot));
        if (!check_playable(summarize_rsav_root(DocumentRoot(document.get()))))
            return std::nullopt;
        return SavedGame{.slot = slot, .document = std::move(document)};
    }

    debug_note("loading from slot {} of boring old {}", slot, old_save_file);
    if (!old_save_slot_exists(slot))
        return std::nullopt;
    OldSave old_save = read_old_save(slot);
    if (!check_playable(summarize_old_save(old_save)))
        return std::nullopt;
    return SavedGame{.slot = slot, .old_save = std::move(old_save)};
}

void loadgame(const SavedGame& game) {
    const ScopedSaveSlot reading(game.slot);
    if (game.document)
        new_loadgame(DocumentRoot(game.document.get()));
    else
        old_loadgame(game.old_save);
    // This comes last because the document's values are taken over unchecked, and the repair needs
    // them all in place.
    repair_loaded_game();
}

bool save_slot_used(int slot) {
    return new_save_slot_used(slot) || old_save_slot_used(slot);
}

bool save_slot_loadable(int slot) {
    return read_saved_game(slot).has_value();
}

// The two formats are not added together: one game in a document and five in the old file count as
// 1.
int count_used_save_slots() {
    const int count = new_count_used_save_slots();
    return count > 0 ? count : old_count_used_save_slots();
}

bool saveglobalvars(int slot, int first, int last) {
    const ScopedSaveSlot writing(slot);
    const DocumentPtr document = document_for_globals(slot);
    if (!document)
        return false;
    // The document read from the slot is changed and written back whole, so a game already in it
    // is kept along with the new globals.
    save_globals_node(DocumentRoot(document.get()), first, last);
    return SerializeBin(save_slot_file(slot), document.get());
}

void loadglobalvars(int slot, int first, int last) {
    // The test is for the file, not for a readable game. A slot with only exported globals is
    // therefore read here, and a damaged file does not lead to the old format.
    if (const std::string file = save_slot_file(slot); file_exists(file) && !old_format_forced(slot)) {
        debug_note("loading awesome new loadglobalvars from {}", file);
        new_loadglobalvars(slot, first, last);
    } else {
        debug_note("loadglobalvars from slot {} of boring old {}", slot, old_save_file);
        old_loadglobalvars(slot, first, last);
    }
}

void erase_save_slot(int slot) {
    delete_file_checked(save_slot_file(slot));
}
