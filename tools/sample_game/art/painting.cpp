/*
 * Draws pixel pictures from shapes, where a shape is a pair of bounds and a test for points inside
 * them. The painting functions scan the bounds, ask a texture for the color of each pixel, and
 * leave the pixel alone where the answer is clear. Pictures are built up on a canvas from back to
 * front, and outlined at the end, since the outline follows what is there. Functions that take a
 * finished picture return a new one and leave theirs unchanged. Noise comes from hashing
 * coordinates, so the same calls paint the same picture every time.
 */
#include "sample_game/art/painting.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace sample {
namespace {

// Used by typed() where the caller's letters have no entry. The dot must stay in here, because
// short rows are padded with it.
const Letters common_letters{
    {'.', clear},    {'k', ink},      {'w', white},    {'W', cream[4]}, {'s', skin[6]},
    {'S', skin[4]},  {'p', red[6]},   {'r', red[4]},   {'R', red[2]},   {'y', fire[7]},
    {'Y', fire[5]},  {'o', fire[3]},  {'n', wood[6]},  {'b', wood[4]},  {'B', wood[2]},
    {'m', stone[5]}, {'M', stone[3]}, {'l', grass[6]}, {'g', grass[5]}, {'G', grass[3]},
};

// Needs at least one point, as the bounds start from the first. The bounds limit the scan, so a
// margin that is too small would cut the shape off.
Shape around(const std::vector<Point>& points, double margin, std::function<bool(double, double)> holds) {
    Shape shape{points[0], points[0], std::move(holds)};
    for (const Point& point : points) {
        shape.least = {std::min(shape.least.x, point.x - margin), std::min(shape.least.y, point.y - margin)};
        shape.most = {std::max(shape.most.x, point.x + margin), std::max(shape.most.y, point.y + margin)};
    }
    return shape;
}

double distance_to_segment(Point p, Point a, Point b) {
    const Point along{b.x - a.x, b.y - a.y};
    // The share is held between 0 and 1, so past an end the distance is to that end. For the
    // segment {0, 0} to {10, 0} and the point {13, 4} it drops from 1.3 to 1, and the distance is
    // 5. The ends must differ, as the squared length divides.
    const double share = clamp_double(
        ((p.x - a.x) * along.x + (p.y - a.y) * along.y) / (along.x * along.x + along.y * along.y), 0, 1);
    return std::hypot(p.x - a.x - share * along.x, p.y - a.y - share * along.y);
}

// The shape's pixels, and one more all round.
void paint_near(Artwork& art, const Shape& shape, const Texture& texture) {
    // The extra pixel is for model(), which draws a line just outside the shape. A texture that
    // reads the picture should ask only for its own pixel, because those earlier in the scan may
    // have changed.
    const int right = min_int(art.w - 1, floor_to_int(shape.most.x) + 1);
    const int bottom = min_int(art.h - 1, floor_to_int(shape.most.y) + 1);
    for (int y = max_int(0, floor_to_int(shape.least.y) - 1); y <= bottom; ++y)
        for (int x = max_int(0, floor_to_int(shape.least.x) - 1); x <= right; ++x)
            if (const int color = texture(x, y); color != clear)
                art.set(x, y, color);
}

// Paints on a fresh canvas, so a texture can read any pixel of its source while the result is
// being made.
Artwork painted(int w, int h, const Texture& texture) {
    Artwork art = canvas(w, h);
    fill(art, texture);
    return art;
}

} // namespace

Shape box(double left, double top, double w, double h) {
    return {{left, top}, {left + w, top + h}, [=](double x, double y) {
                // Left and top belong to the box, right and bottom do not, so boxes that touch
                // share no points.
                return x >= left && x < left + w && y >= top && y < top + h;
            }};
}

Shape oval(double x, double y, double x_radius, double y_radius) {
    return {{x - x_radius, y - y_radius}, {x + x_radius, y + y_radius}, [=](double px, double py) {
                const Point away{(px - x) / x_radius, (py - y) / y_radius};
                return away.x * away.x + away.y * away.y <= 1;
            }};
}

Shape disc(double x, double y, double radius) {
    return oval(x, y, radius, radius);
}

// Counts the edges that a line going right from the point crosses; an odd count means inside.
// Starting from the last corner closes the outline. Level edges fail the first test, so the
// division is never by zero.
Shape polygon(const std::vector<Point>& corners) {
    return around(corners, 0, [=](double x, double y) {
        bool inside = false;
        Point a = corners.back();
        for (const Point& b : corners) {
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x))
                inside = !inside;
            a = b;
        }
        return inside;
    });
}

// Round ends and joints come from measuring the distance to each segment. A single point makes no
// segment and so paints nothing.
Shape stroke(const std::vector<Point>& points, double width) {
    return around(points, width, [=](double x, double y) {
        for (int i = 1; i < size_of(points); ++i)
            if (distance_to_segment({x, y}, points[i - 1], points[i]) <= width / 2)
                return true;
        return false;
    });
}

// The sides curve inwards between four tips: with radius 9 it reaches 9 along an axis, but only
// 2.25 each way along a diagonal. The halves centre it on the middle of a pixel.
Shape star(double x, double y, double radius) {
    return around({{x, y}}, radius + 1, [=](double px, double py) {
        return std::sqrt(std::abs(px - x - 0.5)) + std::sqrt(std::abs(py - y - 0.5)) <= std::sqrt(radius);
    });
}

// The copies held by the result let it outlive the shapes it was made from. The bounds must take
// in both.
Shape operator|(const Shape& a, const Shape& b) {
    return around({a.least, a.most, b.least, b.most}, 0,
                  [=](double x, double y) { return a.holds(x, y) || b.holds(x, y); });
}

// Nothing outside a can be in the result, so its bounds are enough, here and in the difference
// below.
Shape operator&(const Shape& a, const Shape& b) {
    return {a.least, a.most, [=](double x, double y) { return a.holds(x, y) && b.holds(x, y); }};
}

Shape operator-(const Shape& a, const Shape& b) {
    return {a.least, a.most, [=](double x, double y) { return a.holds(x, y) && !b.holds(x, y); }};
}

Artwork canvas(int w, int h) {
    return solid_artwork(w, h, clear);
}

void fill(Artwork& art, const Shape& shape, int color) {
    fill(art, shape, [=](int, int) { return color; });
}

void fill(Artwork& art, const Shape& shape, const Texture& texture) {
    paint_near(art, shape, [&](int x, int y) { return shape.covers(x, y) ? texture(x, y) : clear; });
}

void fill(Artwork& art, const Texture& texture) {
    paint_near(art, box(0, 0, art.w, art.h), texture);
}

// Light falls from the upper left. A pixel turns dark if the shape ends within depth below and to
// the right of it, and light if it ends above and to the left. Dark is tested first, so thin parts
// come out dark. A depth of 3 looks 2 across and 3 down for the shade, and 1 across and 2 up for
// the light.
void model(Artwork& art, const Shape& shape, int color, int depth) {
    paint_near(art, shape, [&](int x, int y) {
        if (!shape.covers(x, y)) {
            const bool beside = shape.covers(x - 1, y) || shape.covers(x + 1, y) || shape.covers(x, y - 1) ||
                                shape.covers(x, y + 1);
            // Against the open air, the line is left to outlined().
            return beside && art.at(x, y) != clear ? darker(color, 3) : clear;
        }
        if (!shape.covers(x + (depth + 1) / 2, y + depth))
            return darker(color);
        return shape.covers(x - 1, y - 1 - depth / 3) ? color : lighter(color);
    });
}

void glow(Artwork& art, Point centre, Point radius, double shades) {
    fill(art, oval(centre.x, centre.y, radius.x, radius.y), [&](int x, int y) {
        const int color = art.at(x, y);
        // 1 in the centre and 0 at the rim, so the glow fades out without an edge.
        const double nearness = 1 - std::hypot((x - centre.x) / radius.x, (y - centre.y) / radius.y);
        // A color is its ramp times shades_per_ramp plus its shade, so it can brighten within its
        // own ramp. Shade 3 with shades = 2 becomes 4 half way out.
        const double shade = color % shades_per_ramp + shades * nearness;
        return color == clear ? clear : dithered({color / shades_per_ramp}, shade, x, y);
    });
}

int dithered(Ramp ramp, double shade, int x, int y) {
    // Most of the way is plain colour, so that the pattern only softens the steps.
    constexpr double thresholds[2][2] = {{0.32, 0.56}, {0.68, 0.44}};
    // Shade 2.5 gives a chequer of ramp[2] and ramp[3]. Below 2.32 all four pixels are ramp[2],
    // and from 2.68 on all are ramp[3].
    return ramp[floor_to_int(shade + thresholds[y & 1][x & 1])];
}

double noise(int x, int y, int seed) {
    // Unsigned arithmetic may wrap freely here. Without the 1, the origin with seed 0 would stay 0
    // through all the steps. The result is at least 0 and below 1.
    std::uint32_t bits = x * 0x9e3779b1U + y * 0x85ebca77U + seed * 0xc2b2ae3dU + 1;
    bits = (bits ^ bits >> 15) * 0x2c1b3c6dU;
    bits = (bits ^ bits >> 12) * 0x297a2d39U;
    return (bits >> 16) / 65536.0;
}

// Blends the noise of the whole numbers on either side, so 2.25 lies a quarter of the way from
// that of 2 to that of 3.
double rolling_noise(double x, int seed) {
    const int step = floor_to_int(x);
    return std::lerp(noise(step, 0, seed), noise(step + 1, 0, seed), x - step);
}

Artwork outlined(const Artwork& art, int color) {
    return painted(art.w, art.h, [&](int x, int y) {
        if (art.at(x, y) != clear)
            return art.at(x, y);
        // Only the four direct neighbours count, so the outline stays thin at corners. The size
        // does not grow, so a shape that touches the border has no line there.
        return art.at(x - 1, y) + art.at(x + 1, y) + art.at(x, y - 1) + art.at(x, y + 1) > 0 ? color : clear;
    });
}

Artwork cropped(const Artwork& art, int left, int top, int w, int h) {
    Artwork part = canvas(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            part.set(x, y, art.at(left + x, top + y));
    return part;
}

Artwork turned_clockwise(const Artwork& art) {
    // Width and height change places. In a picture 40 high, the pixel at {16, 18} lands at {21,
    // 16}.
    return painted(art.h, art.w, [&](int x, int y) { return art.at(y, art.h - 1 - x); });
}

Artwork symmetric(const Artwork& art) {
    // The left half is kept and mirrored over the right. With a width of 5, column 3 copies column
    // 1 and column 2 stays.
    return painted(art.w, art.h, [&](int x, int y) { return art.at(min_int(x, art.w - 1 - x), y); });
}

// Any white space parts the rows, so a picture can be written on one line or indented over
// several. The first row sets the width; later ones are padded with dots or cut to fit.
Artwork typed(std::string_view rows, const Letters& letters) {
    Artwork art;
    std::istringstream words{std::string(rows)};
    for (std::string row; words >> row; ++art.h) {
        if (art.h == 0)
            art.w = size_of(row);
        row.resize(art.w, '.');
        for (const char letter : row)
            art.pixels.push_back((letters.contains(letter) ? letters : common_letters).at(letter));
    }
    return art;
}

} // namespace sample
