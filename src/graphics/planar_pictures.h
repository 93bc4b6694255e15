// Files of full-screen pictures: backdrops and the pictures that tilesets are cut from.
#pragma once

#include "graphics/frame.h"

#include <string_view>

constexpr int picture_width = 320;
constexpr int picture_height = 200;
constexpr int picture_bytes = picture_width * picture_height;

// The picture as a new Frame; empty when the file does not hold it.
FrameRef loadpage(std::string_view file, int number);

// Reads into the top left of a Frame of at least the picture's size. False leaves the Frame as it was.
bool loadpage(std::string_view file, int number, Frame& destination);

bool page_save(std::string_view file, int number, const Frame& source);
