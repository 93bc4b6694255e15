// What each mode of the file browser lists, accepts and says about a file.
#pragma once

#include "foundation/files.h"
#include "menus/tools/browser_list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct BrowseMask {
    std::string_view mask;
    Listing listing = Listing::files;
};

std::vector<BrowseMask> browse_masks(const browse_state& state);

bool browse_hides_subfolder(std::string_view name, BrowseMode mode);

// The entry of a name in the current folder, or nothing if it is not to be listed.
std::optional<browse_entry> browse_examine_file(const std::string& name, const browse_state& state);

// Fills the info box for the entry under the cursor, and plays it if it is music or a sound.
void browse_preview(const BrowseList& list, browse_state& state);

// Silences what browse_preview() started.
void browse_stop_preview(browse_state& state);

// `formats` is a sum of format_bit() values. Only BAM, MIDI and XM files are looked into.
bool music_file_header_ok(std::string_view file, int formats);

struct ReloadFileType {
    bool loadable = false;
    std::string label; // the kind of document, or what is wrong with it
};

ReloadFileType reload_file_type_label(std::string_view file);
