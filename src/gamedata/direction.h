// The four ways in which a walker can face.
#pragma once

#include "foundation/numbers.h"

// Files and scripts can put any number here, so a switch needs a default and an index needs wrapping.
enum class Direction { up, right, down, left };

constexpr int direction_count = 4;

// Any number, brought into the four directions.
constexpr Direction wrap_direction(std::int64_t number) {
    return static_cast<Direction>(floor_mod(number, direction_count));
}

// Positive turns go clockwise.
constexpr Direction turned(Direction direction, int quarter_turns) {
    return wrap_direction(static_cast<std::int64_t>(direction) + quarter_turns);
}

constexpr Direction opposite(Direction direction) {
    return turned(direction, 2);
}

// One step on the screen: -1, 0 or 1.
constexpr int step_x(Direction direction) {
    return direction == Direction::right ? 1 : direction == Direction::left ? -1 : 0;
}
constexpr int step_y(Direction direction) {
    return direction == Direction::down ? 1 : direction == Direction::up ? -1 : 0;
}
