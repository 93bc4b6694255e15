// The 256 colours: the game's master palette, the palette on the screen, and fades of the latter.
#pragma once

#include <array>
#include <cstdint>

// Backends receive colours as these four bytes, in this order.
struct Color {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t spare = 0; // Never shown, but scripts can store a value here.

    bool operator==(const Color&) const = default;
};

// Takes the low byte of each component.
constexpr Color rgb(int red, int green, int blue) {
    return {.blue = static_cast<std::uint8_t>(blue),
            .green = static_cast<std::uint8_t>(green),
            .red = static_cast<std::uint8_t>(red)};
}

// A colour as one number, 0xSSRRGGBB with the spare byte on top.
constexpr std::uint32_t pack_color(Color color) {
    return std::uint32_t{color.spare} << 24 | color.red << 16 | color.green << 8 | color.blue;
}
constexpr Color unpack_color(std::uint32_t value) {
    return {.blue = static_cast<std::uint8_t>(value),
            .green = static_cast<std::uint8_t>(value >> 8),
            .red = static_cast<std::uint8_t>(value >> 16),
            .spare = static_cast<std::uint8_t>(value >> 24)};
}

constexpr int master_palette_size = 256;
using MasterPalette = std::array<Color, master_palette_size>;

// The game's colours. A change shows only after masterpal_set() or a fade to them.
extern MasterPalette master_palette;

// The colours on the screen, which the fades overwrite.
extern MasterPalette screen_palette;

// Copies the built-in colours, which serve before a game is loaded and on the error screen.
void default_master_palette(MasterPalette& palette);

// The colours take effect with the next page presented, or the next fade.
void masterpal_set(const MasterPalette& palette);

// Hands the backend a palette that masterpal_set() left pending.
void flush_screen_palette();

// Each takes 32 steps of 17 ms. Components outside 0..255 are clamped.
void fade_to_rgb(int red, int green, int blue);
void fade_to_masterpal(const MasterPalette& target);
