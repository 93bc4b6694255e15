// Which part of the map the screen shows. The camera's mode and arguments live in the general data, where
// scripts and saves reach them.
#pragma once

#include "world/collision.h"

// The map pixel at the top left corner of the screen.
extern int camera_x;
extern int camera_y;

// One tick of the current mode.
void update_camera();

// Crops or wraps a camera position. Meeting the edge also ends a pan, and that axis of a focus.
MapPoint clamp_camera_to_map(MapPoint position);

// Pans a few pixels in the direction that the first camera argument holds.
void debug_pan_camera_step();

// On a wrapping map this picks the copy of the walker that lies more inside the screen.
MapPoint map_to_screen_pos(MapPoint position);
int wrap_screen_offset(int offset, int page_size, int map_size);
