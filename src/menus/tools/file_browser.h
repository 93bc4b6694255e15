// The full-screen picker of files.
#pragma once

#include <string>
#include <string_view>

// What is listed, what of that can be chosen, and how it is previewed.
enum class BrowseMode {
    any_file,
    bam_music,      // any music, though only BAM is played
    sprite_bitmap,  // 4 bits, and no larger than the screen
    screen_bitmap,  // 8 or 24 bits, and of the screen's size
    master_palette, // ".mas" files and bitmaps
    music,
    sound_effect,
    game, // archives and ".rpgdir" folders
    document,
};

struct BrowseRequest {
    BrowseMode mode = BrowseMode::any_file;
    std::string_view mask{}; // The modes for palettes, music, effects and documents have their own.
    std::string_view temp_folder{};
    std::string_view help_key{};
};

// Where the browser starts when it is given no folder.
extern std::string browse_last_folder;

// The absolute path that was chosen, or "" when cancelled. Either way the folder in which the browser ended
// is stored in `default_folder` or, if that was empty, in browse_last_folder. `fade_counter` counts the
// frames down to a fade-in; 0 is none.
std::string browse_files(const BrowseRequest& request, std::string& default_folder, int& fade_counter);

// Has the player choose an archive or a game folder. It fades the screen in from black to master_palette.
std::string browse_for_game();
