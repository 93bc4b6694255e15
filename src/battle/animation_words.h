// The little language in which an attack's animation is written down, as 16-bit words on the global stack.
// Each function appends one word with its operands. Nothing happens until the words are played, so a position
// given here is fixed now, while `align`, `center_on` and `attach` look at their reference then.
#pragma once

#include "battle/battle_sprite.h"

enum class AnimationWord {
    end,
    store_positions,
    glide,
    place,
    nothing,
    show,
    hide,
    pose,
    move_to,
    wait_for_motion,
    inflict,
    lift,
    spare,
    wait,
    toggle_walking,
    rise,
    sound,
    align,
    center_on,
    attach,
    move_by,
    face,
};

enum class Facing { as_drawn, mirrored };
enum class Edge { top, right, bottom, left };

// The frames that a move takes on each axis. It leaves out an axis with 0.
struct Duration {
    int x_frames = 0;
    int y_frames = 0;
};

constexpr Duration in_frames(int frames) {
    return {frames, frames};
}

// The corner at which two sprites are made to meet.
struct Corner {
    bool right = false;
    bool bottom = false;
};

namespace anim {

// Sends everybody home, and ends the attack.
void end();

// Writes the positions of the first four enemies into the formation, and ends the attack.
void store_positions();

void wait(int frames);
void wait_for_motion();
void sound(int effect);
void inflict(int target, int other_targets);

void show(int slot);
void hide(int slot);
void face(int slot, Facing facing);

// A pose stops a hero walking.
void pose(int slot, int frame);
void toggle_walking(int slot);

// These take no time.
void place(int slot, SpritePoint point, Facing facing);
void lift(int slot, int z);
void align(int slot, int reference, Edge edge, int offset = 0);
void center_on(int slot, int reference, SpritePoint offset = {});
void attach(int slot, int reference, Corner corner, SpritePoint offset);

// These only start a motion.
void glide(int slot, Motion x, Motion y = {});
void rise(int slot, Motion z);
void move_to(int slot, SpritePoint point, Duration duration);
void move_by(int slot, SpritePoint distance, Duration duration);

} // namespace anim

// Turns the words above that depth over, so that they pop in the order in which they were written.
void reverse_anim_commands(int stack_depth);

void discard_anim_commands(int stack_depth);
