// Chance enters the program here and nowhere else.
#pragma once

#include <cstdint>

// A small repeatable generator, for effects that must not disturb the game's own sequence.
struct RandomGenerator {
    std::uint64_t state = 0;

    std::uint64_t next();
    double fraction(); // in [0, 1)
};

void seed_random(std::uint64_t seed);

// The game's generator: uniform in [0, 1).
double random_fraction();

// floor(random_fraction() * n), which is 0..n - 1 for a positive n.
int random_below(int n);

// value, give or take percent of it; the upper end itself is never reached.
int random_spread(int value, int percent);

// Makes random_fraction() answer from the given function; null brings the generator back.
void replace_random_source(double (*source)());
