/*
 * Fills a UIColors with one of two built-in sets, each made of a table of named colours and a
 * source of box colours: a table for the one, a formula for the other. color_set puts both parts
 * into the layout that ui_color defines.
 */
#include "graphics/ui_colors.h"

#include <algorithm>

UIColors ui_colors{};

namespace {

using NamedColors = std::array<int, ui_color::box_background(0)>;

struct BoxColors {
    int background;
    int border;
};

constexpr NamedColors default_named_colors{0,   144, 80,  110, 240, 102, 144, 244, 215,
                                           242, 67,  212, 215, 240, 0,   220, 110, 0};

constexpr std::array<BoxColors, box_style_count> default_box_colors{{
    {242, 40},
    {211, 221},
    {83, 90},
    {182, 173},
    {100, 159},
    {115, 60},
    {132, 156},
    {98, 105},
    {195, 204},
    {70, 66},
    {217, 210},
    {87, 82},
    {108, 232},
    {54, 116},
    {48, 160},
}};

constexpr NamedColors old_named_colors{0, 7, 8, 14, 15, 6, 7, 1, 2, 18, 21, 35, 37, 15, 240, 10, 14, 240};

// The master palette of old games is made of ramps of sixteen shades. Each style takes a dark and a light
// shade of its own ramp.
constexpr BoxColors old_box_colors(int style) {
    // Style 0 starts at 16 and gets 18 and 28; style 14 starts at 240 and gets 242 and 252, still
    // within 8 bits.
    const int ramp = 16 * (style + 1);
    return {.background = ramp + 2, .border = ramp + 12};
}

UIColors color_set(const NamedColors& named, auto box_colors) {
    // Zeroed, because the box_border_sprite entries are not written below: 0 stands for no border
    // sprite.
    UIColors colors{};
    std::ranges::copy(named, colors.begin());
    for (int style = 0; style < box_style_count; ++style) {
        const BoxColors box = box_colors(style);
        colors[ui_color::box_background(style)] = box.background;
        colors[ui_color::box_border(style)] = box.border;
    }
    return colors;
}

} // namespace

void DefaultUIColors(UIColors& colors) {
    colors = color_set(default_named_colors, [](int style) { return default_box_colors[style]; });
}

void OldDefaultUIColors(UIColors& colors) {
    colors = color_set(old_named_colors, old_box_colors);
}
