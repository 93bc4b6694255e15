// The "defpal" files: the 16-colour palette that each sprite has when none is asked for.
#pragma once

#include <span>

// -1 when the sprite type has no file, and 0 past its end.
int get_default_palette(int sprite_type, int sprite);

// A table has one entry for each sprite of the type. Without a file it is rebuilt, but not saved.
void load_default_palettes(int sprite_type, std::span<int> table);
void save_default_palettes(int sprite_type, std::span<const int> table);

// Gives each sprite the palette of the last definition that uses it.
void rebuild_default_palettes(int sprite_type, std::span<int> table);
