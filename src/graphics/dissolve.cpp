/*
 * Makes a partly dissolved copy of a sprite for a given moment. frame_dissolved clones the sprite
 * with a mask, and apply_effect hands the copy to one function for each effect, which moves pixels
 * or clears their mask. No progress is stored between calls: an effect works out its state from
 * the total and elapsed time alone. Most effects change the copy in place, so the order in which
 * they visit rows decides whether they read pixels that are still untouched.
 */
#include "graphics/dissolve.h"

#include "foundation/numbers.h"
#include "foundation/random.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The counts are real numbers because every effect divides by them.
struct Timing {
    double total;
    double elapsed;

    double progress() const { return elapsed / total; }

    // The elapsed part of an amount. Multiplying first keeps exact halves exact.
    int share_of(double amount) const { return round_to_int(amount * elapsed / total); }
};

struct Pixel {
    std::uint8_t color;
    std::uint8_t mask;
};

// A Frame without a mask is its own mask.
Pixel pixel_at(const Frame& frame, int x, int y) {
    // Without a mask, colour 0 therefore counts as transparent.
    return {.color = frame.row(y)[x], .mask = (frame.mask ? frame.mask_row(y) : frame.row(y))[x]};
}

// Needs a Frame with a mask, which frame_dissolved asks for when it clones the sprite.
void set_pixel(Frame& frame, int x, int y, Pixel pixel) {
    frame.row(y)[x] = pixel.color;
    frame.mask_row(y)[x] = pixel.mask;
}

void hide_pixel(Frame& frame, int x, int y) {
    frame.mask_row(y)[x] = 0;
}

void hide_row(Frame& frame, int y) {
    std::fill_n(frame.mask_row(y), frame.w, 0);
}

void copy_row(Frame& frame, int from, int to) {
    for (int x = 0; x < frame.w; ++x)
        set_pixel(frame, x, to, pixel_at(frame, x, from));
}

// The same sequence serves every tick, so a pixel that has gone stays gone.
void remove_random_pixels(Frame& frame, Timing timing) {
    // A power of two, so the XOR of two numbers below it stays below it as well.
    constexpr int range = 1 << 30;
    constexpr int row_shifts = 16;
    RandomGenerator generator{.state = 1};
    const auto draw_below = [&](int limit) { return floor_to_int(generator.fraction() * limit); };

    // With a total of 10, tick 5 removes about 5 / 9.5 = 53% of the pixels. The 0.5 lifts the
    // threshold above the range at the last tick, so that nothing remains. For a total of 1 it
    // reaches 1 << 31, which needs 64 bits.
    const std::int64_t threshold = round_to_int64(timing.elapsed * range / (timing.total - 0.5));
    std::vector<int> column_noise(frame.w + row_shifts);
    // All numbers must be drawn in the same order at every tick, or removed pixels would come
    // back. Combining row and column noise saves a draw for each pixel.
    std::ranges::generate(column_noise, [&] { return draw_below(range); });
    for (int y = 0; y < frame.h; ++y) {
        const int row_noise = draw_below(range);
        // Between 0 and 15, for which column_noise has 16 spare entries. It keeps rows from
        // sharing one column pattern.
        const int shift = draw_below(row_shifts);
        for (int x = 0; x < frame.w; ++x)
            if ((row_noise ^ column_noise[shift + x]) < threshold)
                hide_pixel(frame, x, y);
    }
}

// Removes the squares of one colour of the board from the first `count` pixels, and always visits one.
void sweep_squares(Frame& frame, int parity, int count) {
    // The clamp needs at least one pixel in the Frame, which frame_dissolved has checked.
    for (int i = 0; i < clamp_int(count, 1, frame.w * frame.h); ++i) {
        const int x = i % frame.w;
        const int y = i / frame.w;
        if ((x + y) % 2 == parity)
            hide_pixel(frame, x, y);
    }
}

void sweep_checkerboard(Frame& frame, Timing timing) {
    // Twice the pixel count makes the first sweep finish at half time. In a 4x4 Frame with a total
    // of 10, tick 5 gives 32 * 5 / 10 = 16 pixels. At tick 7 the second sweep has had 2 ticks and
    // visits 6.
    const double both_sweeps = 2.0 * frame.w * frame.h;
    sweep_squares(frame, 0, timing.share_of(both_sweeps));
    const Timing second_half{.total = timing.total, .elapsed = timing.elapsed - timing.total / 2};
    if (second_half.elapsed > 0)
        sweep_squares(frame, 1, second_half.share_of(both_sweeps));
}

void wipe_diagonally(Frame& frame, Timing timing) {
    // Each row loses one pixel less than the row above, once the cut is inside the Frame. With a
    // width of 4 at half time the reach is 4, and rows 2, 3 and 4 lose 3, 2 and 1 pixels.
    const int reach = timing.share_of(2.0 * frame.w);
    for (int y = 0; y <= min_int(reach, frame.h - 1); ++y)
        std::fill_n(frame.mask_row(y), min_int(reach - y + 1, frame.w), 0);
}

void sink(Frame& frame, Timing timing) {
    const int depth = timing.share_of(frame.h);
    // From the bottom up, because a row is copied from one above it, which must not have been
    // overwritten yet.
    for (int y = frame.h - 1; y >= 0; --y) {
        if (y < depth)
            hide_row(frame, y);
        else
            copy_row(frame, y - depth, y);
    }
}

void squash(Frame& frame, Timing timing) {
    const double progress = timing.progress();
    for (int y = frame.h - 1; y >= 0; --y) {
        // Row 4 of 10 goes to 10 * 0.5 + 4 * 0.5 = 7 at half time. The clamp is for the lowest
        // rows, which would round to one past the end.
        const int target = clamp_int(round_to_int(frame.h * progress + y * (1 - progress)), 0, frame.h - 1);
        if (y < target) {
            // A target is below its source, so going upward overwrites no row that is still to be
            // read. Where several rows meet, the highest one stays.
            copy_row(frame, y, target);
            hide_row(frame, y);
        }
    }
}

// Evens out every third column with its neighbours.
void smooth_heights(std::vector<int>& heights, int first_column) {
    const int last = size_of(heights) - 1;
    // The weights are a quarter, a half and a quarter: 0, 400, 0 gives 200 in the middle. At
    // either edge the column stands in for its missing neighbour.
    for (int x = first_column; x <= last; x += 3)
        heights[x] = heights[max_int(x - 1, 0)] / 4 + heights[x] / 2 + heights[min_int(x + 1, last)] / 4;
}

// Piles each column up again from the bottom, with pixels that are the thinner the more they have melted.
void melt(Frame& frame, Timing timing) {
    constexpr int whole_pixel = 256;
    std::vector<int> thickness(frame.h);
    for (int i = 0; i < frame.h; ++i) {
        // The heat grows with time and with i. In a Frame of 100 rows the thickness starts at 256
        // for i = 0 and about 225 for i = 99, and at the end it is 0 for all.
        const double heat = std::exp(10 * timing.progress() + 6.0 * i / frame.h - 8);
        thickness[i] = round_to_int(whole_pixel * std::exp(-heat));
    }

    // In 256ths of a pixel, so that thin pixels can add up to a whole row.
    std::vector<int> heights(frame.w);
    for (int y = frame.h - 1; y >= 0; --y) {
        for (int x = 0; x < frame.w; ++x) {
            const Pixel pixel = pixel_at(frame, x, y);
            const int level = heights[x] / whole_pixel;
            // Hiding comes first because the pixel may land where it was. No pixel is thicker than
            // 256, so it cannot land above its own row, and rows still to be read stay intact.
            hide_pixel(frame, x, y);
            set_pixel(frame, x, frame.h - 1 - level, pixel);
            // An opaque pixel takes the thickness for the level where it landed, a transparent one
            // that of its own row.
            heights[x] += thickness[pixel.mask ? level : y];
        }
        // Over three rows, every column gets its turn.
        smooth_heights(heights, y % 3);
    }
}

int random_lift() {
    constexpr int max_lift = 9999;
    constexpr double chance_to_stop = 0.3;
    // Starting at -2 makes no lift the usual case: the loop stops at 0 or below with a chance of 1
    // - 0.7 * 0.7 * 0.7, about 66%.
    int lift = -2;
    while (lift < max_lift && random_fraction() >= chance_to_stop)
        ++lift;
    return max_int(lift, 0);
}

// Of everything above the edge only a short run of each column is left, and that floats upward.
void raise_columns(Frame& frame, Timing timing) {
    const int edge = round_to_int(timing.progress() * (frame.h - 1));
    // For 100 rows and a total of 20 this is 5 + 5 = 10 rows.
    const int longest_run = max_int(round_to_int(frame.h / timing.total), 1) + 5;
    for (int x = 0; x < frame.w; ++x) {
        // The limit of edge + 1 keeps the run's first row from falling above the Frame.
        const int run = min_int(round_to_int(random_fraction() * longest_run), edge + 1);
        const int from = edge - run + 1;
        const int to = max_int(from - random_lift(), 0);
        // With the edge at 50, a run of 6 and a lift of 3, rows 42 to 47 take rows 45 to 50. The
        // source is not above the target, so going downward reads it before it is overwritten.
        for (int y = 0; y <= edge; ++y) {
            if (y >= to && y < to + run)
                set_pixel(frame, x, y, pixel_at(frame, x, from + y - to));
            else
                hide_pixel(frame, x, y);
        }
    }
}

// Smears an opaque pixel over the rows above `start`, and returns the top row that it reached.
int draw_streak(Frame& frame, int x, int start, Pixel pixel) {
    constexpr int streak_length = 10;
    // A transparent pixel leaves no streak, and the next one then begins at the same row.
    if (!pixel.mask)
        return start;
    const int top = max_int(start - streak_length, 0);
    for (int y = start - 1; y >= top; --y)
        set_pixel(frame, x, y, pixel);
    return top;
}

void wipe_with_streaks(Frame& frame, Timing timing) {
    // Runs from 1 to the last row, so that there is a row above the edge to read. It is 0 just for
    // a Frame of one row, which is left whole.
    const int edge = min_int(round_to_int(timing.progress() * (frame.h - 2) + 1), frame.h - 1);
    if (edge == 0)
        return;
    for (int y = 0; y < edge - 1; ++y)
        hide_row(frame, y);
    for (int x = 0; x < frame.w; ++x) {
        // Must be read before the first streak, which covers this very row. With the edge at 50
        // and both pixels opaque, the first streak fills rows 40 to 49 and the second 30 to 39.
        const Pixel above = pixel_at(frame, x, edge - 1);
        const int reached = draw_streak(frame, x, edge, pixel_at(frame, x, edge));
        draw_streak(frame, x, reached, above);
    }
}

// Moves the pixels towards the middle column and the bottom row, by a fraction of the way each.
void contract(const Frame& sprite, Frame& blank, double inward, double downward) {
    for (int y = 0; y < sprite.h; ++y) {
        const int to_y = round_to_int(y * (1 - downward) + downward * (sprite.h - 1));
        for (int x = 0; x < sprite.w; ++x) {
            // In a sprite 101 wide, half way through, column 0 moves to 25 and column 100 to 75.
            // At the end all of them are at 50. Where pixels meet, the last one written stays,
            // even if it is transparent.
            const int to_x = round_to_int(x * (1 - inward) + inward * (sprite.w - 1) / 2);
            set_pixel(blank, to_x, to_y, pixel_at(sprite, x, y));
        }
    }
}

// Replays the effect from its start: the gaps come ever more often and last ever longer.
bool flickered_out(Timing timing) {
    const std::int64_t now = round_to_int64(timing.elapsed);
    int charge = 0;
    for (std::int64_t tick = 0; tick <= now; ++tick) {
        const auto time = static_cast<double>(tick);
        // Falls from 60 to 25 as time runs to the total, so the division below is by no less than
        // 25.
        const int period = round_to_int(60 - 35 * time / timing.total);
        charge += round_to_int(60 * time / timing.total);
        if (charge > period) {
            // Skips the ticks of a gap. With a total of 100 the charge first passes the period at
            // tick 14, with 63 against 55, and 63 / 55 = 1 tick is skipped: the sprite is gone at
            // 14 and back at 15.
            tick += charge / period;
            if (tick > now)
                return true;
            charge %= 100;
        }
    }
    return false;
}

void apply_effect(Dissolve type, const Frame& sprite, Frame& copy, Timing timing) {
    switch (type) {
    case Dissolve::random_pixels:
        return remove_random_pixels(copy, timing);
    case Dissolve::checkerboard:
        return sweep_checkerboard(copy, timing);
    case Dissolve::diagonal_wipe:
        return wipe_diagonally(copy, timing);
    case Dissolve::sink:
        return sink(copy, timing);
    case Dissolve::squash:
        return squash(copy, timing);
    case Dissolve::melt:
        return melt(copy, timing);
    case Dissolve::rising_columns:
        return raise_columns(copy, timing);
    case Dissolve::streaks:
        return wipe_with_streaks(copy, timing);
    case Dissolve::squeeze:
        return contract(sprite, copy, timing.progress(), 0);
    case Dissolve::shrink:
        return contract(sprite, copy, timing.progress(), timing.progress());
    case Dissolve::flicker:
        if (flickered_out(timing))
            frame_fillcolor(copy, 0);
        return;
    }
}

} // namespace

FrameRef frame_dissolved(const Frame* sprite, int total, int elapsed, Dissolve type) {
    // Also keeps a total of 0 from the effects, which divide by it. The tick equal to the total
    // still runs the effect.
    if (total <= 0 || total < elapsed)
        return frame_clone(sprite, {.blank = true});

    // These two write just the moved pixels, so anything already in the copy would show around
    // them.
    const bool starts_blank = type == Dissolve::squeeze || type == Dissolve::shrink;
    FrameRef copy = frame_clone(sprite, {.blank = starts_blank, .with_mask = true});
    // The effects count on at least one row and column. A negative elapsed time is treated as the
    // start.
    if (copy && copy->w > 0 && copy->h > 0)
        apply_effect(type, *sprite, *copy,
                     {.total = static_cast<double>(total), .elapsed = max_double(elapsed, 0)});
    return copy;
}

// A size of 100 takes 20 ticks for the quick effects and 50 for the others.
int default_dissolve_time(Dissolve type, int size) {
    const bool quick = type == Dissolve::squash || type == Dissolve::rising_columns ||
                       type == Dissolve::streaks || type == Dissolve::squeeze || type == Dissolve::shrink;
    return round_to_int(size / (quick ? 5.0 : 2.0));
}
