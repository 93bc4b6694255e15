// The ".tap" lump: the two animation patterns of each tileset.
#pragma once

#include "graphics/map_layer.h"

// A record that the lump lacks animates nothing; a missing lump leaves the patterns as they were.
void loadtanim(int tileset, TileAnimPatterns& patterns);
bool savetanim(int tileset, const TileAnimPatterns& patterns);
