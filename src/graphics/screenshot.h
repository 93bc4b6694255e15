// Screenshots, and the key that takes them.
#pragma once

#include <string_view>

// The name has no extension: the backend chooses the format, else the visible page is saved as a BMP file.
void screenshot_save(std::string_view name);

// Once for each tick. A tap takes one picture; holding the key until it repeats takes one every tick.
void screenshot_hotkey();
