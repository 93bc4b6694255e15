// The inner loops that copy pixels from one Frame to another. They check nothing: the caller clips.
#pragma once

#include <cstdint>

struct Frame;

struct Mirror {
    bool horizontal = false;
    bool vertical = false;
};

// `remap` is null, or 256 bytes that give each colour's replacement. The destination rectangle x1..x2, y1..y2
// includes its edges. A transparent copy skips the pixels whose mask byte (or, without a mask, colour) is 0.

// The pixel at `source_offset` bytes into the source lands on x1, y1.
void blit8_masked(const Frame& source, Frame& destination, const std::uint8_t* remap, int source_offset,
                  int x1, int y1, int x2, int y2, bool transparent);

// The enlarged source has its top left corner at x, y.
void blit8_scaled(const Frame& source, Frame& destination, const std::uint8_t* remap, int x, int y, int x1,
                  int y1, int x2, int y2, bool transparent, int scale);

// As blit8_masked, reading the source backwards along each flipped axis: the pixel at `source_offset` still
// lands on x1, y1. The source must not share pixels with the destination.
void blit8_mirrored(const Frame& source, Frame& destination, const std::uint8_t* remap, int source_offset,
                    int x1, int y1, int x2, int y2, bool transparent, Mirror mirror);
