// "uicolors.bin": the interface colours that go with each of the game's master palettes.
#pragma once

#include "graphics/ui_colors.h"

// The built-in set when the game has none for that palette.
UIColors LoadUIColors(int master_palette_number);
bool SaveUIColors(const UIColors& colors, int master_palette_number);

// The entries of the current master palette that come nearest to the usual colours.
UIColors GuessDefaultUIColors();
