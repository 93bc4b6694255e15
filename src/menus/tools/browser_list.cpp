/*
 * Builds the browser's list for the current folder: drives, the path down to the folder, its
 * subfolders and the files that match the mode's masks. The drives are kept at the front from one
 * call to the next, and first_path_entry marks where the rebuilt part begins. Each match is judged
 * by browse_examine_file while browse_progress moves the bar. Captions are then completed, the
 * folder's content is sorted and the cursor is placed, in that order.
 */
#include "menus/tools/browser_list.h"

#include "foundation/files.h"
#include "foundation/numbers.h"
#include "foundation/os_services.h"
#include "foundation/strings.h"
#include "menus/tools/browser_drawing.h"
#include "menus/tools/browser_modes.h"

#include <algorithm>
#include <utility>

namespace {

void list_drives(BrowseList& list, browse_state& state) {
    for (const std::string& root : list_logical_drives()) {
        // Volume labels are read here only when a reread was asked for; otherwise add_root fills
        // in the label of the drive being visited.
        const std::string caption = state.reread_drives ? root + " " + drive_volume_label(root) : root;
        list.push_back({.kind = EntryKind::drive, .filename = root, .caption = caption});
    }
    state.first_path_entry = size_of(list);
    state.reread_drives = false;
}

std::string root_of(const std::string& folder) {
    // Keeps the text up to and including the first slash: "C:/GAMES/RPG/" gives "C:/". Without a
    // slash, npos + 1 wraps to 0 and the result is empty.
    return folder.substr(0, folder.find('/') + 1);
}

// The root shares its drive's caption.
void add_root(BrowseList& list, const std::string& root) {
    browse_entry entry{.kind = EntryKind::root, .filename = root};
    if (const auto drive = std::ranges::find(list, root, &browse_entry::filename); drive != list.end()) {
        if (const std::string label = drive_volume_label(root); !label.empty())
            drive->caption = root + " " + label;
        entry.caption = drive->caption;
    }
    list.push_back(entry);
}

void add_path(BrowseList& list, const browse_state& state) {
    constexpr std::string_view documents = "My Documents/";
    std::string path = root_of(state.folder);
    add_root(list, path);
    // "C:/GAMES/RPG/" adds "GAMES/" and then "RPG/" after the root. The folder must end in a
    // slash, or the last part would be empty and the loop would not end.
    while (path.size() < state.folder.size()) {
        const std::string part = root_of(state.folder.substr(path.size()));
        path += part;
        browse_entry entry{.kind = EntryKind::path_folder, .filename = part};

        // The documents folder stands for everything that leads to it.
        if (part == documents || part == "MYDOCU~1/") {
            // Drops the root and the folders added so far. The entry takes the whole path as its
            // filename, so that the filenames still add up to the folder.
            list.resize(state.first_path_entry);
            entry.filename = path;
            entry.caption = documents;
        }
        list.push_back(entry);
    }
}

void add_subfolders(BrowseList& list, const browse_state& state) {
    for (const std::string& name : find_files(state.folder, "*.*", Listing::folders, state.show_hidden)) {
        if (!browse_hides_subfolder(name, state.mode))
            list.push_back({.kind = EntryKind::subfolder, .filename = name});
    }
}

void browse_add_matches(const BrowseMask& mask, browse_state& state, BrowseList& list) {
    for (const std::string& name : find_files(state.folder, mask.mask, mask.listing, state.show_hidden)) {
        // A match without an entry is left out altogether, while a refused one stays in the list.
        if (std::optional<browse_entry> entry = browse_examine_file(name, state))
            list.push_back(std::move(*entry));
        browse_progress(state, size_of(list) - 1);
    }
}

void sort_folder_content(BrowseList& list) {
    // Drives and path entries come before the first subfolder or file and must keep their order,
    // so sorting starts after them.
    const auto content = std::ranges::find_if(
        list, [](const browse_entry& entry) { return entry.kind >= EntryKind::subfolder; });
    std::stable_sort(content, list.end(), [](const browse_entry& a, const browse_entry& b) {
        return a.kind != b.kind ? a.kind < b.kind : to_lower(a.caption) < to_lower(b.caption);
    });
}

int starting_entry(const BrowseList& list) {
    for (const EntryKind kind : {EntryKind::file, EntryKind::subfolder}) {
        if (const auto first = std::ranges::find(list, kind, &browse_entry::kind); first != list.end())
            return static_cast<int>(first - list.begin());
    }
    // Neither a file nor a subfolder was found, so only refused files can follow the path. The
    // list must hold some other entry for this search to stop.
    int last_of_path = size_of(list) - 1;
    while (list[last_of_path].kind == EntryKind::refused_file)
        --last_of_path;
    return list[last_of_path].kind == EntryKind::drive ? 0 : last_of_path;
}

void place_cursor(const BrowseList& list, MenuCursorState& cursor) {
    constexpr int entries_above = 2;
    cursor.last = size_of(list) - 1;
    cursor.pt = starting_entry(list);
    // Keeps two entries above the cursor unless the list's end or start prevents it. With last 30,
    // size 17 and the cursor on 20, top is min(18, 13) = 13; a short list gives a negative number,
    // raised to 0.
    cursor.top = max_int(0, min_int(cursor.pt - entries_above, cursor.last - cursor.size));
}

} // namespace

void browse_build_list(BrowseList& list, browse_state& state) {
    browse_start_progress(state);
    // Cuts the list back to the drives. A first_path_entry of 0 empties it, which has the drives
    // listed again.
    list.resize(state.first_path_entry);
    if (list.empty())
        list_drives(list, state);

    state.preview_pending = true;
    if (!state.folder.empty() && !drive_has_media(root_of(state.folder))) {
        state.info = "Disk not readable";
        // A preview would replace the message just set. Clearing the folder then leaves the drives
        // alone in the list.
        state.preview_pending = false;
        state.folder.clear();
    }
    if (!state.folder.empty()) {
        add_path(list, state);
        add_subfolders(list, state);
        for (const BrowseMask& mask : browse_masks(state))
            browse_add_matches(mask, state, list);
    }

    // Has to come before sorting, which compares captions.
    for (browse_entry& entry : list) {
        if (entry.caption.empty())
            entry.caption = entry.filename;
    }
    sort_folder_content(list);
    place_cursor(list, state.cursor);
    // From now on browse_start_progress and browse_progress may draw in the info box.
    state.progress_shown = true;
}
