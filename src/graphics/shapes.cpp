/*
 * Draws lines, flood fills and ellipse outlines straight into a Frame's pixels. Lines and fills
 * first get the clip rectangle from drawable_area(); an ellipse is bounded by the Frame alone.
 * drawline() lets for_each_run() decide the run lengths and only moves a pen along them.
 * frame_ellipse() goes down the rows, asks the Ellipse for the columns it covers in each, and
 * joins each row to the one above.
 */
#include "graphics/shapes.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "graphics/clip.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"

#include <cmath>
#include <optional>
#include <queue>

namespace {

struct Point {
    int x;
    int y;
};

ClipRect drawable_area(const Frame& frame) {
    clip_select(frame);
    return clip_box(frame, 0, 0, frame.w, frame.h);
}

// Cuts a line into straight runs along its longer axis, one for each step along the shorter.
void for_each_run(int major, int minor, auto draw_run) {
    // A straight line is a single run, and returning here also keeps the divisions below from
    // dividing by zero.
    if (minor == 0) {
        draw_run(major + 1);
        return;
    }
    const int whole = major / minor;
    const int remainder = major % minor;
    const bool whole_is_odd = whole % 2 != 0;

    // The first and the last run share the pixels of one whole run between them.
    const int end_run = whole / 2 + 1;
    // For major 10 and minor 3, whole is 3 and remainder 1, so the runs are 2, 3, 4 and 2: 11
    // pixels, which is major + 1. When the division is exact and whole is even, the first run
    // gives up a pixel to keep that total: 8 and 2 give 2, 4 and 3.
    draw_run(remainder == 0 && !whole_is_odd ? end_run - 1 : end_run);
    // The error is kept in units of half a pixel so that it stays an integer. Each time it rises
    // above zero, a run takes one of the leftover pixels.
    int error = remainder - 2 * minor + (whole_is_odd ? minor : 0);
    for (int run = 1; run < minor; ++run) {
        error += 2 * remainder;
        const bool longer = error > 0;
        if (longer)
            error -= 2 * minor;
        draw_run(longer ? whole + 1 : whole);
    }
    draw_run(end_run);
}

// Columns left..right of one row.
struct Span {
    std::int64_t left;
    std::int64_t right;
};

// The points (u, v) about the centre for which uu * u^2 + uv * u * v + vv * v^2 = 1.
struct Ellipse {
    double center_x;
    double uu;
    double uv;
    double vv;

    // Solves the equation for u at a given v. Pixel centres lie at half columns, hence the 0.5,
    // and rounding inward keeps only columns whose centre is inside. If no centre is, left ends up
    // one past right; if the row misses the ellipse, there is no span.
    std::optional<Span> span_at(double v) const {
        const double discriminant = uv * v * uv * v - 4 * uu * (vv * v * v - 1);
        if (std::isnan(discriminant) || discriminant < 0)
            return std::nullopt;
        const double root = std::sqrt(discriminant);
        return Span{.left = truncate_to_int(std::ceil((-uv * v - root) / (2 * uu) + center_x - 0.5)),
                    .right = floor_to_int((-uv * v + root) / (2 * uu) + center_x - 0.5)};
    }
};

// With an angle of 0, uv vanishes and uu and vv are the inverse squares of the two semiaxes. As v
// grows upward, a positive angle turns the major axis counter-clockwise on the screen.
Ellipse turned_ellipse(double center_x, double semimajor, double semiminor, double angle) {
    const double sine = std::sin(-angle);
    const double cosine = std::cos(-angle);
    const double a = 1 / (semimajor * semimajor);
    const double b = 1 / (semiminor * semiminor);
    return {.center_x = center_x,
            .uu = cosine * cosine * a + sine * sine * b,
            .uv = 2 * (b - a) * sine * cosine,
            .vv = sine * sine * a + cosine * cosine * b};
}

void draw_span(Frame& frame, int y, Span span, int color) {
    // The columns are cut to the Frame before the loop, so a huge span costs no more than one row.
    // A span whose left exceeds its right draws nothing.
    for (std::int64_t x = max_int64(span.left, 0); x <= min_int64(span.right, frame.w - 1); ++x)
        frame_putpixel(frame, static_cast<int>(x), y, color);
}

// Draws the ends of a row, and of the one above it, far enough inward that the two touch.
void join_rows(Frame& frame, int y, Span above, Span span, int color) {
    // Where the shape widens, from 10..20 to 7..23, the upper row gets nothing and the lower one
    // 7..9 and 21..23. Where it narrows, from 7..23 to 10..20, the upper row gets 7..9 and 21..23
    // and the lower one just 10 and 20.
    draw_span(frame, y - 1, {above.left, span.left - 1}, color);
    draw_span(frame, y - 1, {span.right + 1, above.right}, color);
    draw_span(frame, y, {span.left, clamp_int64(above.left - 1, span.left, span.right)}, color);
    draw_span(frame, y, {min_int64(span.right, above.right + 1), span.right}, color);
}

} // namespace

void drawline(Frame& frame, int x1, int y1, int x2, int y2, int color) {
    const ClipRect area = drawable_area(frame);
    // A rectangle that contains both ends contains the whole line, so the pixels in between need
    // no test.
    if (!area.contains(x1, y1) || !area.contains(x2, y2)) {
        debug("drawline: outside clipping");
        return;
    }
    // Working from top to bottom gives a sloping line the same pixels whichever end comes first,
    // although its first and last runs can differ in length.
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }

    const int width = std::abs(x2 - x1);
    const int height = y2 - y1;
    const Point sideways{x2 < x1 ? -1 : 1, 0};
    const Point down{0, 1};
    const Point along = height >= width ? down : sideways;
    const Point across = height >= width ? sideways : down;

    Point pen{x1, y1};
    for_each_run(max_int(width, height), min_int(width, height), [&](int length) {
        for (int i = 0; i < length; ++i, pen = {pen.x + along.x, pen.y + along.y})
            frame_putpixel(frame, pen.x, pen.y, color);
        pen = {pen.x + across.x, pen.y + across.y};
    });
}

void page_drawline(int x1, int y1, int x2, int y2, int color, int page) {
    if (Frame* frame = page_frame(page))
        drawline(*frame, x1, y1, x2, y2, color);
}

void frame_floodfill(Frame& frame, int x, int y, int color) {
    const ClipRect area = drawable_area(frame);
    const auto paint = static_cast<std::uint8_t>(color);
    // If the pixel already had the new colour, painted pixels would still match old_color and the
    // fill would never end. The comparison uses the low byte, as that is what gets stored.
    if (!area.contains(x, y) || frame.row(y)[x] == paint)
        return;

    const std::uint8_t old_color = frame.row(y)[x];
    std::queue<Point> frontier;
    const auto flood = [&](int column, int row) {
        if (area.contains(column, row) && frame.row(row)[column] == old_color) {
            // Painting before queueing means that a pixel no longer matches when a neighbour
            // reaches it, so each enters the queue at most once.
            frame.row(row)[column] = paint;
            frontier.push({column, row});
        }
    };
    for (flood(x, y); !frontier.empty(); frontier.pop()) {
        const Point point = frontier.front();
        flood(point.x - 1, point.y);
        flood(point.x + 1, point.y);
        flood(point.x, point.y - 1);
        flood(point.x, point.y + 1);
    }
}

void frame_ellipse(Frame& frame, double x, double y, double radius, int color, double semiminor,
                   double angle) {
    // Measure from the middle of the centre pixel to the outer edge of the outline.
    x += 0.5;
    y += 0.5;
    radius += 0.5;
    const Ellipse ellipse = turned_ellipse(x, radius, semiminor == 0 ? radius : semiminor, angle);
    const double center_row = std::floor(y);
    const double fraction = y - center_row - 0.5;
    const double reach = round_half_even(radius + 1);

    // A row touches only the one above it, so the rest of those outside the Frame can be skipped.
    const int first_row = max_int(truncate_to_int(center_row - reach), -1);
    const int last_row = min_int(truncate_to_int(center_row + reach), frame.h);
    std::optional<Span> above;
    for (int row = first_row; row <= last_row; ++row) {
        // The argument is the height of the centre above the middle of this row, positive for rows
        // above the centre.
        std::optional<Span> span = ellipse.span_at(center_row - row + fraction);
        if (span && above) {
            // A slice too thin to hold a pixel centre still gets one column here.
            span->right = max_int64(span->right, span->left);
            join_rows(frame, row, *above, *span, color);
        } else if (span) {
            draw_span(frame, row, *span, color);
        } else if (above) {
            // The first row past the bottom closes the outline by filling the last row from end to
            // end.
            draw_span(frame, row - 1, *above, color);
        }
        above = span;
    }
}
