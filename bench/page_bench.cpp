/*
 * Times the enlarging of an 8-bit page into a window of 8-bit or 32-bit pixels. The pixel type
 * selects the zoom function, and the two arguments give the factor and whether to smooth.
 */
#include "graphics/page_zoom.h"
#include "graphics/pages.h"

#include <benchmark/benchmark.h>

#include <array>
#include <numeric>
#include <vector>

namespace {

template <typename Pixel>
void enlarge_page(benchmark::State& state) {
    const Zoom zoom{.factor = static_cast<int>(state.range(0)), .smooth = state.range(1) != 0};
    // Counted in pixels, not bytes, as the window is a vector of pixels.
    const int pitch = screen_width * zoom.factor;
    std::vector<std::uint8_t> page(screen_width * screen_height);
    // The bytes wrap to 0 after 255, so neighbouring pixels always differ.
    std::iota(page.begin(), page.end(), 0);
    std::vector<Pixel> window(pitch * screen_height * zoom.factor);
    std::array<std::uint32_t, 256> palette;
    std::iota(palette.begin(), palette.end(), 0);
    for (auto _ : state) {
        // The branch not taken is discarded at compile time, so each function need only accept its
        // own pixel type.
        if constexpr (sizeof(Pixel) == 1) {
            zoom8_to_8(page.data(), window.data(), screen_width, screen_height, pitch, zoom);
        } else {
            zoom8_to_32(page.data(), window.data(), screen_width, screen_height, pitch, zoom, palette);
        }
        benchmark::ClobberMemory();
    }
}

void zooms(benchmark::internal::Benchmark* run) {
    run->ArgNames({"zoom", "smooth"})->Unit(benchmark::kMicrosecond);
    run->Args({2, 0})->Args({3, 0})->Args({4, 0})->Args({2, 1})->Args({3, 1});
}

} // namespace

// The aim for 8 bits at zoom 2 is 50 microseconds.
BENCHMARK(enlarge_page<std::uint8_t>)->Apply(zooms);
BENCHMARK(enlarge_page<std::uint32_t>)->Apply(zooms);
