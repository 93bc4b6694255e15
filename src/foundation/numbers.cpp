/*
 * Turns doubles into integers, wraps integers into a range and tests floating-point values. The
 * conversions first make the number whole, then pass it through saturated(), which deals with NaN
 * and values out of range before the cast.
 */
#include "foundation/numbers.h"

#include <bit>
#include <cmath>

namespace {

template <typename Integer>
Integer saturated(double whole) {
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(whole))
        return 0;
    // The test includes equality because the largest int64 becomes 2^63 as a double, which is one
    // more than fits.
    if (whole >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (whole <= static_cast<double>(Limits::min()))
        return Limits::min();
    return static_cast<Integer>(whole);
}

} // namespace

double round_half_even(double x) {
    // The program never leaves the default rounding mode.
    return std::nearbyint(x);
}

int round_to_int(double x) {
    return saturated<int>(round_half_even(x));
}

int floor_to_int(double x) {
    return saturated<int>(std::floor(x));
}

int truncate_to_int(double x) {
    return saturated<int>(std::trunc(x));
}

std::int64_t round_to_int64(double x) {
    return saturated<std::int64_t>(round_half_even(x));
}

int wrap_add_int(int value, int lo, int hi, int step) {
    return wrap_to_int32(wrap_add_int64(value, lo, hi, step));
}

std::int64_t wrap_add_int64(std::int64_t value, std::int64_t lo, std::int64_t hi, std::int64_t step) {
    // Unsigned arithmetic, because it may overflow.
    const std::uint64_t sum = static_cast<std::uint64_t>(value) + static_cast<std::uint64_t>(step);
    // Both ends count, so 0..9 has a range of 10: 8 + 5 = 13 wraps to 3, while 0 + 25 is corrected
    // once and stays at 15.
    const std::uint64_t range = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    const auto result = static_cast<std::int64_t>(sum);
    if (result > hi)
        return static_cast<std::int64_t>(sum - range);
    if (result < lo)
        return static_cast<std::int64_t>(sum + range);
    return result;
}

double fraction_between(double x, double a, double b) {
    // Negating all three puts the bounds in order: 3 between 4 and 0 becomes -3 between -4 and 0,
    // which is 0.25.
    if (a > b)
        return fraction_between(-x, -a, -b);
    if (x <= a)
        return 0.0;
    // With equal bounds one of these two tests catches every ordinary number, so the division
    // below does not meet a zero width.
    if (x >= b)
        return 1.0;
    return (x - a) / (b - a);
}

bool double_is_nan(double x) {
    return std::isnan(x);
}

bool single_is_nan(float x) {
    return std::isnan(x);
}

bool double_is_finite(double x) {
    return std::isfinite(x);
}

bool single_is_finite(float x) {
    return std::isfinite(x);
}

int count_set_bits(std::uint32_t value) {
    return std::popcount(value);
}
