// The sixteen-colour palettes through which sprites are drawn, and their cache.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

constexpr int palette16_size = 16;

// The first word of a palette file, unless it has the older layout.
constexpr int palette16_file_signature = 4444;

// The palette number that asks for a sprite's own default palette.
constexpr int default_palette = -1;

struct Palette16 {
    std::array<std::uint8_t, palette16_size> col{}; // master-palette index for each pixel value
};

// A palette lives as long as anybody holds it, even after the cache has been cleared.
using Palette16Ref = std::shared_ptr<Palette16>;

// A palette of the game; empty when it cannot be read. A negative number means the default palette of
// that sprite.
Palette16Ref palette16_get(int number, int sprite_type = 0, int sprite_number = 0);
Palette16Ref palette16_loadfile(std::string_view file, int number, int sprite_type = 0,
                                int sprite_number = 0);

// A palette of zeros that no cache knows.
Palette16Ref palette16_create();

void palette16_release(Palette16Ref& palette);

// Releases the palette and takes it out of the cache.
void palette16_destroy(Palette16Ref& palette);

// Keys are the palette file's name, "#" and the palette number.
Palette16Ref palcache_find(std::string_view key);
void palcache_add(std::string_view key, Palette16Ref palette);
void palcache_clear();

// Reads a cached palette again after its file has changed, so that its holders see the new colours.
void palcache_reload(std::string_view file, int number);
