// What stands behind a FrameRef. Only frames, the sprite cache and sprite sets look inside.
#pragma once

#include "graphics/frame.h"
#include "graphics/sprite_animation.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SprCacheNode;

struct FrameBlock {
    int refcount = 0;
    std::vector<Frame> frames;
    std::vector<std::uint8_t> pixels; // every image and mask; empty for a view
    bool is_view = false;
    FrameRef base; // the owner of a view's pixels, never itself a view
    SprCacheNode* cacheentry = nullptr;
    std::unique_ptr<Spriteset> sprset;
};
