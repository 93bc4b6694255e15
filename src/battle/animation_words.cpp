/*
 * Writes animation words on the global stack and turns them over for playing. Each function in
 * anim pushes its word and then its operands, in the order in which the player takes them, so a
 * change of order or number here needs the same change there. A stack gives back the last push
 * first, which is why the finished script has to be reversed once before it is played.
 */
#include "battle/animation_words.h"

#include "foundation/value_stacks.h"

#include <vector>

namespace {

// The fold pushes from left to right, with enums and bools as plain numbers. Mirroring slot 3 with
// face pushes 21, 3 and 1.
void write(AnimationWord word, auto... operands) {
    stack_push16(static_cast<int>(word));
    (stack_push16(static_cast<int>(operands)), ...);
}

} // namespace

namespace anim {

void end() {
    write(AnimationWord::end);
}

void store_positions() {
    write(AnimationWord::store_positions);
}

void wait(int frames) {
    write(AnimationWord::wait, frames);
}

void wait_for_motion() {
    write(AnimationWord::wait_for_motion);
}

void sound(int effect) {
    write(AnimationWord::sound, effect);
}

void inflict(int target, int other_targets) {
    write(AnimationWord::inflict, target, other_targets);
}

void show(int slot) {
    write(AnimationWord::show, slot);
}

void hide(int slot) {
    write(AnimationWord::hide, slot);
}

void face(int slot, Facing facing) {
    write(AnimationWord::face, slot, facing);
}

void pose(int slot, int frame) {
    write(AnimationWord::pose, slot, frame);
}

void toggle_walking(int slot) {
    write(AnimationWord::toggle_walking, slot);
}

void place(int slot, SpritePoint point, Facing facing) {
    write(AnimationWord::place, slot, point.x, point.y, facing);
}

void lift(int slot, int z) {
    write(AnimationWord::lift, slot, z);
}

void align(int slot, int reference, Edge edge, int offset) {
    write(AnimationWord::align, slot, reference, edge, offset);
}

void center_on(int slot, int reference, SpritePoint offset) {
    write(AnimationWord::center_on, slot, reference, offset.x, offset.y);
}

void attach(int slot, int reference, Corner corner, SpritePoint offset) {
    write(AnimationWord::attach, slot, reference, corner.right, corner.bottom, offset.x, offset.y);
}

void glide(int slot, Motion x, Motion y) {
    write(AnimationWord::glide, slot, x.frames, y.frames, x.step, y.step);
}

void rise(int slot, Motion z) {
    write(AnimationWord::rise, slot, z.frames, z.step);
}

void move_to(int slot, SpritePoint point, Duration duration) {
    write(AnimationWord::move_to, slot, point.x, point.y, duration.x_frames, duration.y_frames);
}

void move_by(int slot, SpritePoint distance, Duration duration) {
    write(AnimationWord::move_by, slot, distance.x, distance.y, duration.x_frames, duration.y_frames);
}

} // namespace anim

// The depth is in bytes, and what lies below it stays untouched. A wait of 5 frames is pushed as
// 13, 5; it pops as 5, 13 and is pushed back in that order, so that 13, the word, comes off first.
void reverse_anim_commands(int stack_depth) {
    std::vector<int> words;
    while (stack_size_bytes() > stack_depth)
        words.push_back(stack_pop16());
    for (const int word : words)
        stack_push16(word);
}

void discard_anim_commands(int stack_depth) {
    while (stack_size_bytes() > stack_depth)
        stack_pop16();
}
