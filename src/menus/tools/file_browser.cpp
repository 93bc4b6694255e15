/*
 * Runs a full-screen file picker in which folders, drives and files share one list. The loop in
 * run_browser() reads the keys, previews the current entry, acts on a selection and then draws,
 * with browse_state carrying the folder, cursor and preview flags between these steps. A change of
 * folder stores the new path and rebuilds the list, and the loop goes on until a file is chosen or
 * Escape is pressed. The folder string has to end in a separator, since names are appended to it
 * directly.
 */
#include "menus/tools/file_browser.h"

#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "graphics/audio/audio.h"
#include "graphics/frame_timing.h"
#include "graphics/input/keyboard.h"
#include "graphics/pages.h"
#include "graphics/screen_palette.h"
#include "graphics/widgets/common_keys.h"
#include "graphics/widgets/fades.h"
#include "graphics/widgets/list_keys.h"
#include "menus/tools/browser_drawing.h"
#include "menus/tools/browser_modes.h"
#include "menus/tools/help_screen.h"

std::string browse_last_folder;

namespace {

// The folder is taken by value, so the caller may pass text that belongs to the state or to the
// list about to be rebuilt.
void open_folder(BrowseList& list, browse_state& state, std::string folder) {
    state.folder = std::move(folder);
    browse_build_list(list, state);
}

// A drive without media leaves the folder and the list as they were. Clearing preview_pending,
// which use_selected_entry() has just set, keeps the next frame's preview from replacing the
// message.
void open_drive(BrowseList& list, browse_state& state, const std::string& root) {
    browse_show_reading(state);
    if (drive_has_media(root)) {
        open_folder(list, state, root);
    } else {
        state.info = "No media";
        state.preview_pending = false;
    }
}

// Joins the path entries from the first one down to the cursor, adding no separators, so the
// entries must carry their own. With "/", "home/" and "me/" and the cursor on "home/", the result
// is "/home/".
std::string path_up_to_cursor(const BrowseList& list, const browse_state& state) {
    std::string path;
    for (int index = state.first_path_entry; index <= state.cursor.pt; ++index)
        path += list[index].filename;
    return path;
}

// Returns the path if the entry is a file that can be chosen, else "".
std::string use_selected_entry(BrowseList& list, browse_state& state) {
    // A copy, because opening a folder rebuilds the list that the entry came from.
    const browse_entry entry = list[state.cursor.pt];
    state.info.clear();
    state.preview_pending = true;
    browse_stop_preview(state);
    switch (entry.kind) {
    case EntryKind::drive:
        open_drive(list, state, entry.filename);
        break;
    case EntryKind::root:
    case EntryKind::path_folder:
        open_folder(list, state, path_up_to_cursor(list, state));
        break;
    case EntryKind::subfolder:
        open_folder(list, state, state.folder + entry.filename + '/');
        break;
    case EntryKind::file:
        return state.folder + entry.filename;
    case EntryKind::refused_file:
        break;
    }
    return {};
}

void jump_to_initial(const BrowseList& list, browse_state& state, char initial) {
    // Starts after the cursor and wraps round, so striking the same letter again steps through the
    // matches. With 5 entries and the cursor on 3, the order is 4, 0, 1, 2. An empty list, or one
    // with no other match, leaves the cursor alone.
    for (int distance = 1; distance < size_of(list); ++distance) {
        const int index = (state.cursor.pt + distance) % size_of(list);
        const browse_entry& entry = list[index];
        const bool is_target = entry.kind == EntryKind::path_folder || entry.kind == EntryKind::subfolder ||
                               entry.kind == EntryKind::file;
        if (is_target && to_lower(entry.caption).starts_with(initial)) {
            state.cursor.pt = index;
            menu_state_keep_visible(state.cursor);
            state.preview_pending = true;
            return;
        }
    }
}

// The root is its own parent.
std::string parent_folder(const std::string& folder) {
    // The search starts before the trailing separator: in "/home/me/" it begins at index 7 and
    // finds the one at 5, which gives "/home/". The size test also keeps size() - 2 from wrapping
    // round for an empty string.
    return folder.size() <= 1 ? folder : folder.substr(0, folder.rfind('/', folder.size() - 2) + 1);
}

void shortcut_keys(BrowseList& list, browse_state& state) {
    // Typed text is ignored while Ctrl is held, so Ctrl+H toggles the hidden files without also
    // jumping to an "h".
    if (!held(Key::ctrl)) {
        if (const std::string typed = keys_to_text(); !typed.empty())
            jump_to_initial(list, state, typed.front());
    } else if (pressed(Key::h)) {
        state.show_hidden = !state.show_hidden;
        browse_build_list(list, state);
    }
    if (pressed(Key::f5)) {
        state.first_path_entry = 0;
        state.reread_drives = true;
        browse_build_list(list, state);
    }
    if (pressed(Key::backspace))
        open_folder(list, state, parent_folder(state.folder));
}

// Keys struck during the fade are dropped.
void count_down_fade(int& fade_counter) {
    // Runs after the page has been flipped, so the fade reveals a finished frame. A count of 1
    // fades in at the end of the first frame, a count of 3 at the end of the third, and 0 stays 0.
    if (fade_counter == 1) {
        screen_fadein();
        pollkeys();
    }
    if (fade_counter != 0)
        --fade_counter;
}

std::string run_browser(browse_state& state, std::string_view help_key, int& fade_counter) {
    BrowseList list;
    browse_build_list(list, state);
    for (;;) {
        setwait(default_tick_ms);
        pollkeys();
        if (pressed(Key::escape))
            return {};
        if (pressed(Key::f1))
            help_screen(help_key);
        // The flag asks for a preview even when the cursor has not moved, as after a selection or
        // a jump to an initial.
        if (list_cursor_keys_state(state.cursor) || state.preview_pending)
            browse_preview(list, state);
        if (enter_or_space()) {
            // An empty result means that the selection was a folder, a drive or a refused file, so
            // browsing goes on.
            if (std::string chosen = use_selected_entry(list, state); !chosen.empty())
                return chosen;
        }
        shortcut_keys(list, state);

        browse_draw(list, state);
        flip_pages();
        count_down_fade(fade_counter);
        dowait();
    }
}

} // namespace

std::string browse_files(const BrowseRequest& request, std::string& default_folder, int& fade_counter) {
    if (fade_counter == 1)
        masterpal_set(MasterPalette{});
    if (browse_last_folder.empty())
        browse_last_folder = path_with_separator(current_folder());
    // A reference, so the final folder is written back to whichever of the two strings supplied
    // the first one.
    std::string& folder = default_folder.empty() ? browse_last_folder : default_folder;

    browse_state state{.mode = request.mode,
                       .mask = std::string(request.mask),
                       .temp_folder = std::string(request.temp_folder),
                       .folder = path_with_separator(path_make_absolute(folder)),
                       .cursor = {.size = browse_rows(request.mode)}};
    std::string chosen = run_browser(state, request.help_key, fade_counter);

    folder = state.folder;
    song_halt();
    browse_stop_preview(state);
    return chosen;
}

std::string browse_for_game() {
    // Being empty, this makes the browser start from browse_last_folder and store the final folder
    // there, so the next call resumes where this one ended.
    std::string no_folder;
    int fade_counter = 1;
    return browse_files(
        {.mode = BrowseMode::game, .mask = "*.rpg", .temp_folder = temp_folder, .help_key = "browse_rpg"},
        no_folder, fade_counter);
}
