// A picture on the battlefield: a hero, an enemy, an attack's effect or the hero's weapon.
#pragma once

#include "gamedata/attack_codes.h"
#include "gamedata/sprite_choice.h"
#include "graphics/sprite_types.h"

// The frames of a hero's battle sprite.
namespace hero_pose {
constexpr int stand = 0;
constexpr int step = 1;
constexpr int first_swing = 2;
constexpr int cheer = first_swing;
constexpr int second_swing = 3;
constexpr int cast = 4;
constexpr int jump = cast;
constexpr int hurt = 5;
constexpr int land = hurt;
constexpr int weak = 6;
constexpr int down = 7;
} // namespace hero_pose

// Movement along one axis. A negative number of frames runs the step backwards.
struct Motion {
    int frames = 0;
    int step = 0; // pixels a frame
};

struct BattleSprite {
    SpritePair picture{};
    int frame = 0;
    bool flipped = false;

    // Only a visible combatant can be aimed at.
    bool visible = false;

    // The top left corner, and the height above it at which the sprite is drawn.
    int x = 0;
    int y = 0;
    int z = 0;
    int w = 0;
    int h = 0;
    SpritePoint home{};

    Motion x_motion{};
    Motion y_motion{};
    Motion z_motion{};

    bool walking = false; // heroes only

    // Effects only.
    EffectCycle cycle = EffectCycle::forward;
    int cycle_position = 0;

    int bottom() const { return y + h; }
    bool moving() const { return x_motion.frames != 0 || y_motion.frames != 0 || z_motion.frames != 0; }

    void go_home() {
        x = home.x;
        y = home.y;
    }

    // Takes the size of that sprite type, too.
    void load(int type, SpriteChoice choice) {
        load_sprite_pair(picture, type, choice.picture, choice.palette);
        w = sprite_types[type].width;
        h = sprite_types[type].height;
    }
};
