/*
 * Turns pictures painted in master-palette numbers into game data: sixteen ramps become the master
 * palette, and a sprite's frames become palette entries 0 to 15 with a palette to go with them.
 * add_colors stores the master palette in the game's first colour scheme, and define_sprite reads
 * it from there to measure how alike two colours are, so add_colors has to run first. Colours that
 * don't fit are merged one by one into their nearest neighbours, those with the least total error
 * first.
 */
#include "sample_game/art/colors.h"

#include "sample_game/art/art.h"
#include "sample_game/art/painting.h"

#include <algorithm>

namespace sample {
namespace {

struct RampColors {
    Ramp ramp;
    std::array<std::uint32_t, shades_per_ramp> shades;
};

constexpr RampColors ramps[] = {
    {stone, {0x1a1426, 0x2f2b42, 0x47465e, 0x62657c, 0x828799, 0xa4aab5, 0xc8cdd0, 0xecefe9}},
    {night, {0x0c0a1e, 0x151535, 0x1e224d, 0x293366, 0x374a82, 0x4f69a3, 0x7b96c7, 0xb6cdea}},
    {grass, {0x1b3330, 0x27503a, 0x366e41, 0x4b8c47, 0x64a64e, 0x85bf58, 0xb0d66e, 0xe0ee9e}},
    {leaf, {0x0f2029, 0x153636, 0x1b4e40, 0x256847, 0x36844c, 0x55a150, 0x83bd5b, 0xbcdb7c}},
    {water, {0x141f45, 0x1b3468, 0x224e8a, 0x2b6ba6, 0x398abd, 0x57abd0, 0x8ed0e2, 0xd8f4f4}},
    {sand, {0x3d2a2c, 0x60443a, 0x866247, 0xa98358, 0xc6a26c, 0xdcbf86, 0xeed9a6, 0xfaf0cf}},
    {wood, {0x26161f, 0x42252a, 0x613833, 0x824f3b, 0xa26a45, 0xbf8953, 0xd9ac6d, 0xefd297}},
    {red, {0x33122a, 0x591a33, 0x83243a, 0xad353f, 0xd14f47, 0xea7659, 0xf7a37e, 0xfdd3b4}},
    {fire, {0x4d1c22, 0x863022, 0xbd5222, 0xe47d26, 0xf5a730, 0xfccb45, 0xffe678, 0xfffac4}},
    {skin, {0x38202a, 0x5e3534, 0x875040, 0xb07052, 0xd6956f, 0xf0b98f, 0xfbd6b0, 0xffeed6}},
    {cream, {0x3a2f3f, 0x5e4f5c, 0x867578, 0xab9a92, 0xcdbeac, 0xe6dac3, 0xf6eed9, 0xfffdf5}},
    {violet, {0x1e1236, 0x341d55, 0x4f2c75, 0x6f4095, 0x925bb0, 0xb67fc9, 0xd7aadf, 0xf2d9f2}},
    {teal, {0x0d2233, 0x113c4d, 0x155c68, 0x1a8083, 0x29a69b, 0x4fcbb1, 0x8fe8cb, 0xd6fbea}},
    {rock, {0x120e1f, 0x211a33, 0x322848, 0x46395c, 0x5c4d70, 0x766586, 0x96839f, 0xbcaabd}},
    {dusk, {0x151535, 0x221e4d, 0x362863, 0x533374, 0x7b417e, 0xaa5580, 0xd8747c, 0xf5a47e}},
    {dawn, {0x374a82, 0x55629f, 0x7f78b3, 0xb08cbb, 0xdca0b5, 0xf7b9a6, 0xffd6a0, 0xfff0bb}},
};

MasterPalette master_colors() {
    // Ramps are placed by their numbers, not by their order in the table: night, number 2, fills
    // entries 16 to 23. Entries without a ramp, such as 0 to 7, keep their initial value.
    MasterPalette palette{};
    for (const auto& [ramp, shades] : ramps)
        for (int shade = 0; shade < shades_per_ramp; ++shade)
            palette[ramp[shade]] = unpack_color(shades[shade]);
    return palette;
}

UIColors interface_colors() {
    UIColors colors{};
    colors[ui_color::background] = night[0];
    colors[ui_color::menu_item] = cream[5];
    colors[ui_color::disabled_item] = stone[3];
    colors[ui_color::selected_item] = fire[5];
    colors[ui_color::selected_item2] = fire[6];
    colors[ui_color::selected_disabled] = sand[2];
    colors[ui_color::selected_disabled2] = sand[3];
    colors[ui_color::highlight] = night[4];
    colors[ui_color::highlight2] = night[5];
    colors[ui_color::ready_meter] = water[2];
    colors[ui_color::ready_meter_full] = water[4];
    colors[ui_color::health_bar] = leaf[4];
    colors[ui_color::health_bar_flash] = leaf[6];
    colors[ui_color::text] = white;
    colors[ui_color::outline] = night[0];
    colors[ui_color::description] = teal[6];
    colors[ui_color::money] = fire[5];
    colors[ui_color::shadow] = ink;

    // The tints repeat after five styles: style 7 has the tint of style 2, which is red.
    constexpr std::array tints{night, teal, red, violet, leaf};
    for (int style = 0; style < box_style_count; ++style) {
        const Ramp tint = tints[style % size_of(tints)];
        colors[ui_color::box_background(style)] = tint[style % size_of(tints) == 0 ? 2 : 1];
        colors[ui_color::box_border(style)] = tint[6];
    }
    colors[ui_color::box_border_sprite(speech_style)] = 1;
    return colors;
}

// The sixteen pieces are the rim of a box of five by five, in reading order.
std::vector<Artwork> brass_frame() {
    constexpr int piece = sprite_types[sprite_type::box_border].width;
    constexpr int across = 5;
    Artwork frame = canvas(across * piece, across * piece);
    fill(frame, box(7, 7, 66, 66) - box(9, 9, 62, 62), sand[3]);
    // Covers the left or upper pixel of the two-pixel band, which leaves the other one as its
    // shaded side.
    fill(frame, box(7, 7, 65, 65) - box(8, 8, 63, 63), sand[6]);
    for (const double x : {8, 72})
        for (const double y : {8, 72})
            model(frame, disc(x, y, 2.6), fire[5], 1);
    frame = outlined(frame);

    std::vector<Artwork> pieces;
    for (int row = 0; row < across; ++row)
        for (int column = 0; column < across; ++column)
            if (row % (across - 1) == 0 || column % (across - 1) == 0)
                pieces.push_back(cropped(frame, column * piece, row * piece, piece, piece));
    return pieces;
}

// Left squared, as distances are just compared and weighted.
int color_distance(Color a, Color b) {
    const auto squared = [](int n) { return n * n; };
    return squared(a.red - b.red) + squared(a.green - b.green) + squared(a.blue - b.blue);
}

using PixelCounts = std::map<int, int>; // by colour

// The counts must not be empty. On a tie the lowest colour number wins, as the map is sorted by
// it.
int nearest_color(const MasterPalette& palette, const PixelCounts& among, int color) {
    const auto distance = [&](const auto& entry) {
        return color_distance(palette[color], palette[entry.first]);
    };
    return std::ranges::min_element(among, {}, distance)->first;
}

// Gives up the colour that is missed least, until the others fit a sprite's palette.
PixelCounts essential_colors(const MasterPalette& palette, PixelCounts counts) {
    const auto loss = [&](const auto& entry) {
        PixelCounts others = counts;
        others.erase(entry.first);
        const int stand_in = nearest_color(palette, others, entry.first);
        // Widened first: with channels up to 255 a distance can come to 195075, and 12000 pixels
        // of that are more than a 32-bit int holds.
        return std::int64_t{entry.second} * color_distance(palette[entry.first], palette[stand_in]);
    };
    // Entry 0 stays transparent, so the loop ends at fifteen colours. Ten pixels at distance 300
    // lose 3000 and go before two at 5000, which lose 10000. The pixels move on to the nearest
    // colour left, which makes that one harder to drop.
    while (size_of(counts) >= palette16_size) {
        // A copy, since erase destroys the entry it came from.
        const auto [color, pixels] = *std::ranges::min_element(counts, {}, loss);
        counts.erase(color);
        counts[nearest_color(palette, counts, color)] += pixels;
    }
    return counts;
}

} // namespace

void add_colors(GameDef& game) {
    game.color_schemes = {{master_colors(), interface_colors()}};
    define_sprite(game, sprite_type::box_border, 0, brass_frame());
}

void define_sprite(GameDef& game, int type, int number, std::vector<Artwork> frames) {
    const MasterPalette& master = game.color_schemes[0].palette;
    PixelCounts counts;
    // The frames are counted together, as they share one palette.
    for (const Artwork& frame : frames)
        for (const int color : frame.pixels)
            ++counts[color];
    counts.erase(clear);
    const PixelCounts kept = essential_colors(master, counts);

    Palette16 palette;
    std::array<int, master_palette_size> entry_of{};
    int entry = 0;
    for (const auto& [color, pixels] : kept) {
        palette.col[++entry] = color;
        entry_of[color] = entry;
    }
    // A kept colour finds itself here, or one that looks the same, and a dropped one takes the
    // entry of the nearest kept colour. For frames that are clear throughout, both maps are empty
    // and nearest_color is not called.
    for (const auto& [color, pixels] : counts)
        entry_of[color] = entry_of[nearest_color(master, kept, color)];
    // Clear pixels stay 0, as the loops above leave that element alone.
    for (Artwork& frame : frames)
        for (std::uint8_t& pixel : frame.pixels)
            pixel = entry_of[pixel];
    define(game.sprites[type], number, {std::move(frames), add(game.palettes, palette)});
}

} // namespace sample
