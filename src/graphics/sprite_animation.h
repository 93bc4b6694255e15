// Sprites with named animations, and a player for them.
#pragma once

#include "graphics/frame.h"
#include "graphics/frame_blit.h"
#include "graphics/palette16.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class AnimOpcode {
    wait,       // n ticks
    frame,      // show frame n
    set_offset, // to n, m
    add_offset, // n, m
};

struct AnimOp {
    AnimOpcode opcode;
    int n = 0;
    int m = 0;
};

struct SpriteAnimation {
    std::string name;
    std::vector<AnimOp> ops;
};

// It hangs on the sprite's frames and lasts as long as they do.
struct Spriteset {
    std::vector<SpriteAnimation> animations;
    int numframes = 0;
    const Frame* frames = nullptr;
};

// Holding a set holds its frames.
using SpritesetRef = std::shared_ptr<Spriteset>;

// The one set of that sprite, at first without animations; empty when the sprite cannot be loaded.
SpritesetRef spriteset_of(int type, int record);
void spriteset_free(SpritesetRef& set);

struct SpriteAnimState {
    SpritesetRef set = {};
    Palette16Ref palette = {};
    int frame = 0;
    std::optional<int> animation = {}; // an index into the set's; nothing while stopped
    int op_index = 0;
    int wait = 0;
    int loops_left = 0; // after the present pass; negative for ever
    int offset_x = 0;
    int offset_y = 0;
};

std::optional<SpriteAnimState> spriteanim_create(int type, int record, int palette);
void spriteanim_destroy(std::optional<SpriteAnimState>& state);

// Lets go of the sprite and keeps the rest.
void spriteset_clear(SpriteAnimState& state);

// 0 loops means for ever.
void spriteanim_start(SpriteAnimState& state, std::string_view name, int loops);
void spriteanim_step(SpriteAnimState& state);
void spriteanim_draw(const SpriteAnimState& state, int x, int y, int scale, Blit mode, int page);
