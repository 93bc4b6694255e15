// Placing and drawing 1,000 sprite slices should take at most 1 ms.
#include "graphics/pages.h"
#include "graphics/slices/slice_draw.h"
#include "graphics/slices/sprite_slice.h"

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

constexpr int sprite_count = 1000;
constexpr SpriteTypeInfo walkabout = sprite_types[sprite_type::walkabout];

// A quarter of the pixels are transparent.
FrameRef walkabout_sprite() {
    // Zero is kept for the transparent pixels, and the others get 1 to 15, shifted by one from
    // frame to frame: pixel 5 of frame 2 gets 1 + 7 % 15 = 8.
    FrameRef frames = frame_create(walkabout.width, walkabout.height, {.count = walkabout.frames});
    for (int frame = 0; frame < walkabout.frames; ++frame) {
        for (int i = 0; i < walkabout.width * walkabout.height; ++i)
            frames.at(frame)->image[i] = i % 4 == 0 ? 0 : 1 + (i + frame) % 15;
    }
    return frames;
}

void draw_sprite_slices(benchmark::State& state, bool flipped) {
    const ScopedPage page(page_alloc());
    const FrameRef frames = walkabout_sprite();
    const Palette16Ref palette = palette16_create();
    // Colour 1 becomes 32 + 1 = 33, and so on up the palette.
    std::iota(palette->col.begin(), palette->col.end(), 32);

    const OwnedSlice root(NewSliceByType(SliceKind::root));
    for (int i = 0; i < sprite_count; ++i) {
        Slice* sprite = NewSpriteSlice(root.get());
        ChangeSpriteSlice(
            sprite,
            {.spritetype = sprite_type::walkabout, .frame = i % walkabout.frames, .flipHoriz = flipped});
        // The remainder is less than the screen's size minus the sprite's, so each sprite lies
        // wholly on the page and its full area is drawn.
        sprite->X = i * 37 % (screen_width - walkabout.width);
        sprite->Y = i * 23 % (screen_height - walkabout.height);
        SliceSpriteData& data = *GetSpriteSliceData(sprite);
        // All the slices share one set of frames and one palette. The picture is handed over here,
        // so the slice is marked as loaded too.
        data.img = {.sprite = frames, .palette = palette};
        data.loaded = true;
    }
    // The tree is built once, before the clock starts, so a pass is only the placing and drawing.
    for ([[maybe_unused]] auto round : state)
        DrawSlice(root.get(), page.number());
}

BENCHMARK_CAPTURE(draw_sprite_slices, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_sprite_slices, flipped, true)->Unit(benchmark::kMicrosecond);

} // namespace
