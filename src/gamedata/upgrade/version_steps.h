// The conversions from each historical format version to the next.
#pragma once

#include <span>

void upgrade_format_version(std::span<int> font);

// Makes the built-in font the game's, both in the array and in the ".fnt" lump.
void adopt_builtin_font(std::span<int> font);
