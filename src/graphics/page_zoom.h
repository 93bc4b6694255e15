// Enlarging a whole page for the window.
#pragma once

#include <cstdint>
#include <span>

constexpr int max_zoom = 4;

struct Zoom {
    int factor = 2;      // 1..max_zoom
    bool smooth = false; // Rounds off diagonal edges, at factors 2 and 3 only.
};

// The source's rows have no padding. `pitch` is the distance between the destination's rows, in pixels.
void zoom8_to_8(const std::uint8_t* source, std::uint8_t* destination, int width, int height, int pitch,
                Zoom zoom);
void zoom8_to_32(const std::uint8_t* source, std::uint32_t* destination, int width, int height, int pitch,
                 Zoom zoom, std::span<const std::uint32_t, 256> palette);
