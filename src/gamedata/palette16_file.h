// Whole records of the ".pal" lump, for tools. Sprites get their palettes through graphics/palette16.h.
#pragma once

#include "graphics/palette16.h"

#include <array>
#include <span>

// A palette is 16 master-palette indices, two to a word. The header is one record too: the signature and
// the number of the last palette.
constexpr int palette16_record_words = 8;
using Palette16Record = std::array<int, palette16_record_words>;

// The older layout has a BSAVE header and a fixed number of palettes.
constexpr int old_palette16_count = 100;
using OldPalette16s = std::array<Palette16Record, old_palette16_count>;

// A lump that is missing or has another layout is a fatal error.
OldPalette16s load_old_palette16s();

// `buffer` holds one record for each slot. Palette -1 with a sprite type means that sprite's default
// palette, and a palette that does not exist reads as zeros.
void pal16_read(std::span<int> buffer, int slot, int palette, int sprite_type = -1, int sprite = 0);

// Extends the lump as needed, and refreshes the palette where it is in use.
void pal16_write(std::span<const int> buffer, int slot, int palette);
