// Drawing one Frame on another. A null palette leaves pixel values as they are.
#pragma once

#include "graphics/frame.h"
#include "graphics/palette16.h"
#include "graphics/pixel_copy.h"

// A transparent blit leaves out the pixels whose mask is 0 or, without a mask, whose own value is 0.
enum class Blit { opaque, transparent };

// Obeys the clip rectangle as it stands, whichever Frame it belongs to. A null source draws nothing.
void frame_blit(const Frame* source, Frame& destination, const Palette16* palette, int x, int y,
                Blit mode = Blit::transparent);

// These take the clip rectangle over, as other drawing does. Each pixel becomes scale x scale pixels.
void frame_blit_scaled(const Frame* source, const Palette16* palette, int x, int y, int scale, Blit mode,
                       Frame& destination);
void frame_blit_page(const Frame* source, const Palette16* palette, int x, int y, int scale, Blit mode,
                     int page);

// As frame_blit_page at scale 1, with the source mirrored along the chosen axes as it is drawn. The source
// itself, which may be a cached sprite that others hold, is left as it is.
void frame_blit_mirrored(const Frame* source, const Palette16* palette, int x, int y, Mirror mirror,
                         Blit mode, int page);

struct SpritePair;

// The everyday case: one frame of a sprite in its palette, transparent and unscaled.
void draw_sprite(const SpritePair& pair, int frame, int x, int y, int page);
