// The file browser's state, and the list that it shows for a folder.
#pragma once

#include "graphics/backends/mixer_sound.h"
#include "graphics/widgets/menu_cursor.h"
#include "menus/tools/file_browser.h"

#include <string>
#include <string_view>
#include <vector>

// In the order of the list.
enum class EntryKind { drive, root, path_folder, subfolder, file, refused_file };

struct browse_entry {
    EntryKind kind = EntryKind::file;
    std::string filename{}; // Those of the root and the path folders end in "/", and add up to the folder.
    std::string caption{};
    std::string about{}; // a game's description, or why a file is refused
};

using BrowseList = std::vector<browse_entry>;

struct browse_state {
    BrowseMode mode = BrowseMode::any_file;
    std::string mask{};
    std::string temp_folder{};
    std::string folder{}; // ends in "/"; empty while only the drives are shown
    MenuCursorState cursor{};
    int first_path_entry = 0; // The drives come before it; 0 has them listed anew.
    bool reread_drives = false;
    bool show_hidden = false;
    bool progress_shown = false;
    int progress_length = 0;
    std::string info{};
    bool preview_pending = false;
    int sound = no_sound_slot;
};

// Also places the cursor: on the first file, else the first subfolder, else the folder itself.
void browse_build_list(BrowseList& list, browse_state& state);
