// Lines, flood fills and ellipses.
#pragma once

#include "graphics/frame.h"

// Refused when an end lies outside the clip rectangle.
void drawline(Frame& frame, int x1, int y1, int x2, int y2, int color);
void page_drawline(int x1, int y1, int x2, int y2, int color, int page);

void frame_floodfill(Frame& frame, int x, int y, int color);

// An outline that heeds the Frame's bounds only. A semiminor of 0 makes a circle; the angle is in radians.
void frame_ellipse(Frame& frame, double x, double y, double radius, int color, double semiminor = 0,
                   double angle = 0);
