#include "foundation/random.h"

#include "foundation/numbers.h"

#include <cmath>

namespace {

RandomGenerator game_generator;
double (*replacement)() = nullptr;

} // namespace

// SplitMix64: every seed is a good one, and the sequence is the same on every platform.
std::uint64_t RandomGenerator::next() {
    std::uint64_t mixed = state += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
    return mixed ^ (mixed >> 31);
}

double RandomGenerator::fraction() {
    return static_cast<double>(next() >> 11) * 0x1p-53;
}

void seed_random(std::uint64_t seed) {
    game_generator.state = seed;
}

double random_fraction() {
    return replacement ? replacement() : game_generator.fraction();
}

int random_below(int n) {
    return floor_to_int(random_fraction() * n);
}

int random_spread(int value, int percent) {
    const double spread = round_half_even(value / 100.0 * percent);
    // The offset is cut toward zero, so a negative value also never reaches value + spread.
    return truncate_to_int(std::trunc(random_fraction() * 2 * spread) + value - spread);
}

void replace_random_source(double (*source)()) {
    replacement = source;
}
