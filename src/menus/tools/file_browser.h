// The full-screen picker of files.
#pragma once

#include <string>

// The browser in its games mode: the absolute path of an archive or a game folder, or "" when cancelled.
// It finds the screen dark, and fades it in to master_palette.
std::string browse_for_game();
