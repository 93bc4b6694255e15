// Brings the lumps in working_folder up to the current format.
#pragma once

#include <span>

// `gen` and the raw font must have been read; both may be rewritten. A game that needs nothing draws nothing.
// A lump that cannot be written is a fatal error.
void upgrade_game_data(std::span<int> font);
