// The start and the end of graphics and input.
#pragma once

// Makes the pages and starts a backend. When no backend works the program ends.
void gfxlayer_init();

// Closes the window and frees everything. Harmless when the layer is not running.
void gfxlayer_close();

// Frees the pages, the fonts, the sprite cache and the global stack.
void gfxlayer_freeall();

// True from gfxlayer_init() to gfxlayer_close().
bool gfxlayer_running();
