/*
 * Arithmetic for scripts that is done in floating point and brought back to 32 bits, and the
 * reports for operations that have no result.
 */
#include "script/script_math.h"

#include "foundation/random.h"
#include "script/errors.h"

#include <fmt/core.h>

#include <cmath>

namespace {

// Halves go to the even neighbour, so 2.5 becomes 2. Results out of range become int32_min, and so
// does NaN, for which both comparisons are false.
int to_script_value(double x) {
    const double nearest = round_half_even(x);
    return nearest >= int32_min && nearest <= int32_max ? static_cast<int>(nearest) : int32_min;
}

} // namespace

int script_random(int lowest, int highest) {
    // Adding 1.0 makes the highest value attainable and moves the sum to double, where it cannot
    // overflow. For 1 to 6 the span is 6, and a fraction of 0.5 gives 1 + 3 = 4.
    const double span = highest + 1.0 - lowest;
    return to_script_value(lowest + std::floor(random_fraction() * span));
}

// Negative exponents give fractions that are then rounded: 2 to the power of -1 is 0.5 and becomes
// 0.
int script_power(int base, int exponent) {
    return to_script_value(std::pow(base, exponent));
}

int script_square_root(int n) {
    return to_script_value(std::sqrt(n));
}

void report_math_error(Math operation, int a, int b) {
    const auto report = [](const std::string& text) { Scripterr(text, error_level::bad_operation); };
    switch (operation) {
    case Math::exponent:
        return report(fmt::format("Tried to take negative power of zero, 0^{}", b));
    case Math::modulus:
        return report(fmt::format("division by zero: {},mod,0", a));
    case Math::divide:
        return report(fmt::format("division by zero: {}/0", a));
    case Math::square_root:
        return report(fmt::format("Tried to take squareroot of {}", a));
    default:
        return Scripterr(fmt::format("unsupported math function id {}", static_cast<int>(operation)),
                         error_level::corrupt_script);
    }
}
