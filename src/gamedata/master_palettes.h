// The game's master palettes: "palettes.bin", and the ".mas" lump in which old games keep their only one.
#pragma once

#include "graphics/screen_palette.h"

#include <span>

constexpr int palette_components = 3 * master_palette_size;

// A negative number loads palette 0; the number used is returned. Colours past the end of the file are
// black, and a game with neither file is a fatal error. The spare byte of each colour is kept.
int loadpalette(MasterPalette& palette, int number);

// These two are false when nothing was written.
bool savepalette(const MasterPalette& palette, int number);
bool write_legacy_mas();

void palette_6bit_to_8bit(std::span<const int, palette_components> components, MasterPalette& palette);
