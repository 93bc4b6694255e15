// Composes the map screen.
#pragma once

// Fills the next frame with the map's harm colour.
void request_harm_flash();

// Draws one frame on the drawing page. Tile animations and the text box advance as they are drawn.
void main_draw_frame();

// Point the layer slices at the current tile layers and at their tilesets.
void refresh_map_layer_slices();
void refresh_layer_tilesets();

// A new page that views the middle 320 x 200 pixels of the shown page. The caller frees it.
int center_view_page();
