// Map layers, text and rectangles, beside the plain loop that is the measure for all drawing.
#include "graphics/font.h"
#include "graphics/map_layer.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/text.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A quarter of the pixels are transparent, in no pattern that a branch could learn.
void fill_with_noise(Frame& frame) {
    std::uint32_t noise = 1;
    for (int y = 0; y < frame.h; ++y) {
        for (int x = 0; x < frame.w; ++x) {
            noise = noise * 1664525 + 1013904223;
            frame.row(y)[x] = static_cast<std::uint8_t>(noise >> 30);
        }
    }
}

void copy_page_skipping_zero(benchmark::State& state) {
    const FrameRef source = frame_create(screen_width, screen_height);
    const FrameRef destination = frame_create(screen_width, screen_height);
    fill_with_noise(*source);
    const std::uint8_t* from = source->image;
    std::uint8_t* to = destination->image;
    for ([[maybe_unused]] auto iteration : state) {
        for (int i = 0; i < screen_width * screen_height; ++i)
            to[i] = from[i] ? from[i] : to[i];
        benchmark::ClobberMemory();
    }
}
BENCHMARK(copy_page_skipping_zero);

// Every cell has a tile, some of them animated, and the view cuts tiles on all four sides.
void draw_map_layers(benchmark::State& state) {
    init_screen_pages();
    const TilesetData tileset{.tiles = frame_create(tile_size, tile_size * tiles_per_tileset)};
    fill_with_noise(*tileset.tiles);
    TileMap map{.wide = 64, .high = 64, .layernum = 1};
    for (int cell = 0; cell < map.wide * map.high; ++cell)
        map.data.push_back(static_cast<std::uint8_t>(1 + cell * 7 % 255));

    for ([[maybe_unused]] auto iteration : state)
        for (int layer = 0; layer < state.range(0); ++layer)
            maplayer_draw(map, 107, 53, &tileset, 0, {.transparent = layer > 0 || state.range(1) != 0});
}
BENCHMARK(draw_map_layers)->ArgNames({"layers", "transparent"})->Args({1, 0})->Args({1, 1})->Args({8, 1});

void print_a_screen_of_edged_text(benchmark::State& state) {
    init_screen_pages();
    RawFont raw;
    copy_builtin_font(raw);
    fonts_setdefault(raw);
    for ([[maybe_unused]] auto iteration : state)
        for (int y = 0; y < screen_height; y += 10)
            text_printedged("Sphinx of black quartz, judge my vow: 42", 0, y, 15, 0, Markup::on);
}
BENCHMARK(print_a_screen_of_edged_text);

void dither_the_screen(benchmark::State& state) {
    init_screen_pages();
    for ([[maybe_unused]] auto iteration : state)
        page_ditherrect(0, 0, screen_width, screen_height, 1, 0);
}
BENCHMARK(dither_the_screen);

} // namespace
