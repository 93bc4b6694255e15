// From SDL's key symbols to scancodes.
#pragma once

#include "graphics/input/scancodes.h"

// Key::none for a symbol that has no scancode.
Key key_of_sdl_symbol(int symbol);
