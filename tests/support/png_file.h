// Pictures for people to look at.
#pragma once

#include "graphics/screen_palette.h"

#include <functional>
#include <string>

// The file is not compressed.
void write_png_file(const std::string& file, int width, int height,
                    const std::function<Color(int x, int y)>& color_at);
