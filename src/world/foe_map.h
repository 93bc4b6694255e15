// The layer of a map that says which formation set haunts each tile. It is read straight from its file.
#pragma once

class File;

// A map without the layer gets the error screen, and then has no set anywhere.
void open_foe_map(int map);
void close_foe_map();

// The formation set + 1 of a tile of the current map; 0 for none.
int formation_set_at(int tile_x, int tile_y);

// A tile's byte in an open one-layer file of the current map's size; 0 outside the map.
int read_byte_layer_at(int tile_x, int tile_y, File& file);
