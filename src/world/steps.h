// Stepping a point across the map.
#pragma once

#include "gamedata/direction.h"

// A number that is none of the four directions leaves the point where it is.
constexpr void step_in_direction(int& x, int& y, Direction direction, int distance) {
    x = wrapping_add(x, wrapping_mul(step_x(direction), distance));
    y = wrapping_add(y, wrapping_mul(step_y(direction), distance));
}
