// Stepping a point across the map, and which way to step.
#pragma once

#include "gamedata/direction.h"

// A number that is none of the four directions leaves the point where it is.
constexpr void step_in_direction(int& x, int& y, Direction direction, int distance) {
    x = wrapping_add(x, wrapping_mul(step_x(direction), distance));
    y = wrapping_add(y, wrapping_mul(step_y(direction), distance));
}

// Along an axis of `length` pixels. Where the map wraps, the shorter way may lead across its seam.
constexpr bool way_leads_to_lower_coordinates(int from, int to, int length, bool wraps) {
    const std::int64_t distance = std::int64_t{to} - from;
    const bool across_the_seam = wraps && (distance > length / 2 || -distance > length / 2);
    return (distance < 0) != across_the_seam;
}
