/*
 * Runs sprite animations, which are lists of ops that set a frame, move an offset or wait. A state
 * from spriteanim_create is given an animation by name in spriteanim_start. Each spriteanim_step
 * then runs ops until one waits, and spriteanim_draw shows the frame and offset reached. The
 * Spriteset lives in the block of the loaded frames, so states whose frames come from the same
 * block share its animations.
 */
#include "graphics/sprite_animation.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "graphics/frame_block.h"
#include "graphics/sprite_files.h"

namespace {

// An animation that runs this many ops without waiting would never give the tick back.
constexpr int max_ops_per_tick = 40;

// After next_op the step goes on within the same tick, waiting keeps the op for the next tick, and
// stopped ends the animation.
enum class Progress { next_op, waiting, stopped };

// False when the last pass is over.
bool begin_next_pass(SpriteAnimState& state) {
    // A negative count is never lowered, so the passes go on without end.
    if (state.loops_left == 0)
        return false;
    if (state.loops_left > 0)
        --state.loops_left;
    state.op_index = 0;
    return true;
}

Progress run_op(SpriteAnimState& state, const SpriteAnimation& animation) {
    // Running past the last op starts the next pass at op 0. An animation without ops is ruled out
    // first, since even a new pass would leave nothing to index.
    if (!valid_index(animation.ops, state.op_index) && (animation.ops.empty() || !begin_next_pass(state)))
        return Progress::stopped;

    const AnimOp& op = animation.ops[state.op_index];
    switch (op.opcode) {
    case AnimOpcode::wait:
        // With n = 2 the op reports waiting on two ticks, while `wait` goes to 1 and 2, and the
        // third tick moves on. An n of 0 or less does not wait at all.
        if (state.wait < op.n) {
            ++state.wait;
            return Progress::waiting;
        }
        state.wait = 0;
        return Progress::next_op;
    case AnimOpcode::frame:
        // Checked here because spriteanim_draw uses the frame as an index without a test.
        if (op.n < 0 || op.n >= state.set->numframes) {
            debug("Animation '{}': illegal frame number {}", animation.name, op.n);
            return Progress::stopped;
        }
        state.frame = op.n;
        return Progress::next_op;
    case AnimOpcode::set_offset:
        state.offset_x = op.n;
        state.offset_y = op.m;
        return Progress::next_op;
    case AnimOpcode::add_offset:
        // The offsets wrap because an endless animation can add to them any number of times.
        state.offset_x = wrapping_add(state.offset_x, op.n);
        state.offset_y = wrapping_add(state.offset_y, op.m);
        return Progress::next_op;
    }
    debug("bad animation opcode {} in '{}'", static_cast<int>(op.opcode), animation.name);
    return Progress::stopped;
}

} // namespace

SpritesetRef spriteset_of(int type, int record) {
    const FrameRef frames = frame_load(type, record);
    if (!frames)
        return nullptr;
    // The set is made at the first request for these frames, and later requests find it in the
    // block.
    std::unique_ptr<Spriteset>& set = frames->block->sprset;
    if (!set)
        set = std::make_unique<Spriteset>(
            Spriteset{.animations = {}, .numframes = frames.arraylen(), .frames = frames.get()});
    // The result points to the set but owns a FrameRef, so the frames whose block holds the set
    // stay referenced for as long as the result is in use.
    return {std::make_shared<FrameRef>(frames), set.get()};
}

void spriteset_free(SpritesetRef& set) {
    set.reset();
}

std::optional<SpriteAnimState> spriteanim_create(int type, int record, int palette) {
    SpritesetRef set = spriteset_of(type, record);
    if (!set)
        return std::nullopt;
    return SpriteAnimState{.set = std::move(set), .palette = palette16_get(palette, type, record)};
}

void spriteanim_destroy(std::optional<SpriteAnimState>& state) {
    state.reset();
}

// Stepping and drawing do nothing after this, as both test the set first.
void spriteset_clear(SpriteAnimState& state) {
    spriteset_free(state.set);
}

void spriteanim_start(SpriteAnimState& state, std::string_view name, int loops) {
    state.op_index = 0;
    state.wait = 0;
    // The first pass is not counted: 3 loops leave 2 to come, and 1 leaves 0. A value of 0 or less
    // gives -1, which means endless.
    state.loops_left = max_int(loops, 0) - 1;
    for (int i = 0; state.set && i < size_of(state.set->animations); ++i) {
        if (state.set->animations[i].name == name) {
            state.animation = i;
            return;
        }
    }
    debug("Could not find animation '{}'", name);
}

void spriteanim_step(SpriteAnimState& state) {
    if (!state.set || !state.animation || !valid_index(state.set->animations, *state.animation))
        return;
    const SpriteAnimation& animation = state.set->animations[*state.animation];
    for (int ops = 0; ops < max_ops_per_tick; ++ops) {
        const Progress progress = run_op(state, animation);
        if (progress == Progress::waiting)
            return;
        if (progress == Progress::stopped)
            break;
        ++state.op_index;
    }
    // Reached when an op stops the animation or the tick's limit of ops is used up. The frame and
    // offset stay as last set, so the sprite can still be drawn.
    state.animation.reset();
}

void spriteanim_draw(const SpriteAnimState& state, int x, int y, int scale, Blit mode, int page) {
    if (!state.set)
        return;
    const Frame& frame = state.set->frames[state.frame];
    // The sums are made in 64 bits and then limited, so that a huge offset stays at the edge of
    // the int range and does not come out on the other side.
    frame_blit_page(&frame, state.palette.get(),
                    saturate_to_int32(std::int64_t{x} + frame.offx + state.offset_x),
                    saturate_to_int32(std::int64_t{y} + frame.offy + state.offset_y), scale, mode, page);
}
