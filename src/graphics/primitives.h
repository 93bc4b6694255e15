// Pixels and rectangles. Any coordinate is safe, and only the low 8 bits of a colour
// count. A negative width or height reaches left or up from x, y, which stays inside the rectangle.
#pragma once

#include "graphics/frame.h"

// These two heed the Frame's bounds only. Outside them a pixel reads as 0.
void frame_putpixel(Frame& frame, int x, int y, int color);
int frame_readpixel(const Frame& frame, int x, int y);

void page_putpixel(int x, int y, int color, int page);
int readpixel(int x, int y, int page);

void rectangle(Frame* frame, int x, int y, int w, int h, int color);
void page_rectangle(int x, int y, int w, int h, int color, int page);

void frame_outlinebox(Frame& frame, int x, int y, int w, int h, int color, int thickness = 1);
void page_outlinebox(int x, int y, int w, int h, int color, int thickness, int page);

// Sets about that share of the pixels, in a regular pattern.
void frame_ditherrect(Frame& frame, int x, int y, int w, int h, int color, int percent = 50);
void page_ditherrect(int x, int y, int w, int h, int color, int page, int percent = 50);

// A rectangle of four -1s is the whole clip rectangle.
void frame_recolor(Frame& frame, int from, int to, int x = -1, int y = -1, int w = -1, int h = -1);
