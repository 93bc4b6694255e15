// The decorated border of a box, put together from the sixteen pieces of a border sprite.
#pragma once

struct Frame;

// Draws nothing if the box style has no border sprite. Otherwise it leaves the whole frame unclipped.
void draw_box_border(int x, int y, int w, int h, int style, Frame& frame);
