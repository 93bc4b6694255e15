// How definitions refer to sprites and to points on them.
#pragma once

#include "graphics/palette16.h"

#include <array>

constexpr int no_picture = -1;

// A picture, of the sprite type that its use implies, with its 16-colour palette.
struct SpriteChoice {
    int picture = 0;
    int palette = default_palette;

    bool operator==(const SpriteChoice&) const = default;
};

// In pixels from the sprite's top left corner.
struct SpritePoint {
    int x = 0;
    int y = 0;

    bool operator==(const SpritePoint&) const = default;
};

// Where the hand of a hero, or the handle of a weapon, is in the two frames of a swing.
using GripPoints = std::array<SpritePoint, 2>;
