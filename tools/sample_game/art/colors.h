// The master palette: ramps of eight shades, from a cool shadow to a warm light.
#pragma once

#include "game_builder/game_def.h"

namespace sample {

constexpr int shades_per_ramp = 8;

struct Ramp {
    int number;

    constexpr int operator[](int shade) const {
        return number * shades_per_ramp + clamp_int(shade, 0, shades_per_ramp - 1);
    }
};

// Ramp 0 is black throughout: its first colour is the transparent one.
constexpr Ramp stone{1}, night{2}, grass{3}, leaf{4}, water{5}, sand{6}, wood{7}, red{8}, fire{9}, skin{10},
    cream{11}, violet{12}, teal{13}, rock{14}, dusk{15}, dawn{16};

constexpr int clear = 0;
constexpr int ink = stone[0];
constexpr int white = cream[7];

// Another shade of a colour's ramp.
constexpr int lighter(int color, int steps = 1) {
    return Ramp{color / shades_per_ramp}[color % shades_per_ramp + steps];
}
constexpr int darker(int color, int steps = 1) {
    return lighter(color, -steps);
}

// Takes frames in master-palette colours, and gives the sprite a palette of the fifteen that matter most.
void define_sprite(GameDef& game, int type, int number, std::vector<Artwork> frames);

} // namespace sample
