// A small paint box: shapes, ways to colour them, and pictures typed as text. Light falls from the top left.
#pragma once

#include "sample_game/art/colors.h"

#include <functional>

namespace sample {

struct Point {
    double x = 0;
    double y = 0;
};

struct Shape {
    Point least; // the corners of a box that holds all of it
    Point most;
    std::function<bool(double x, double y)> holds;

    bool covers(int x, int y) const { return holds(x + 0.5, y + 0.5); }
};

Shape box(double left, double top, double w, double h);
Shape oval(double x, double y, double x_radius, double y_radius);
Shape disc(double x, double y, double radius);
Shape polygon(const std::vector<Point>& corners);
Shape stroke(const std::vector<Point>& points, double width = 1);
Shape star(double x, double y, double radius);
Shape operator|(const Shape& a, const Shape& b);
Shape operator&(const Shape& a, const Shape& b);
Shape operator-(const Shape& a, const Shape& b);

Artwork canvas(int w, int h);

// The colour of each pixel; `clear` leaves the pixel as it is.
using Texture = std::function<int(int x, int y)>;

void fill(Artwork& art, const Shape& shape, int color);
void fill(Artwork& art, const Shape& shape, const Texture& texture);
void fill(Artwork& art, const Texture& texture);

// Paints a solid thing: a dark line around it, a lit rim, and a shadow of that depth on its far side.
void model(Artwork& art, const Shape& shape, int color, int depth = 2);

// Lightens what is already painted, most in the middle.
void glow(Artwork& art, Point centre, Point radius, double shades);

// A shade between two of a ramp, as a pattern of both.
int dithered(Ramp ramp, double shade, int x, int y);

// A number in 0..1 that looks random but depends only on the arguments.
double noise(int x, int y, int seed = 0);

// The same, changing smoothly over a distance of 1.
double rolling_noise(double x, int seed);

Artwork outlined(const Artwork& art, int color = ink);
Artwork cropped(const Artwork& art, int left, int top, int w, int h);
Artwork turned_clockwise(const Artwork& art);

// The left half, and its mirror image in place of the right.
Artwork symmetric(const Artwork& art);

// One word for each row and one letter for each pixel. Beside the given letters there are always
//     k ink    w W white    s S skin    p blush    r R red    y Y o flame    n b B wood    m M metal
//     l g G green
using Letters = std::map<char, int>;
Artwork typed(std::string_view rows, const Letters& letters = {});

} // namespace sample
