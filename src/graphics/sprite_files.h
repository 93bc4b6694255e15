// The game's sprites and tilesets as Frames.
#pragma once

#include "graphics/frame.h"

#include <string_view>

// One record of a file of packed 4-bit sprites, as a block of `count` frames; empty when the file cannot be
// read. Pixels past the end of the file are 0.
FrameRef sprites(std::string_view file, int record, int count, int w, int h);

// All the frames of a sprite, shared through the cache: do not draw on them.
FrameRef frame_load(int type, int record);

// The tiles of a tileset one below the other, shared through the cache. A missing tileset is all zeros.
FrameRef tileset_fetch(int number);

// Cuts a 320x200 picture into a tileset.
FrameRef tileset_from_page(const Frame* page);
