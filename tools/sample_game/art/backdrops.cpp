// The pictures that fill the screen: the tarn by night and at dawn, and the cave.
#include "graphics/font.h"
#include "graphics/planar_pictures.h"
#include "sample_game/art/art.h"
#include "sample_game/art/painting.h"
#include "sample_game/art/props.h"

#include <cmath>

namespace sample {
namespace {

constexpr int wide = picture_width;
constexpr int high = picture_height;
// The first row of water. The far shore is cut off here and the reflections start here, so what is
// to be mirrored has to lie above it.
constexpr int waterline = 138;

// The built-in font, with each letter no wider than it needs to be.
Artwork lettering(std::string_view text) {
    RawFont font{};
    copy_builtin_font(font);
    Artwork art = canvas(glyph_size * size_of(text), glyph_size);
    int pen = 0;
    for (const char letter : text) {
        // The letter is scanned by columns, as a column without ink leaves the pen where it is. A
        // letter thus takes its inked columns and one for the gap, and a space, which has none,
        // takes three.
        for (int x = 0; x < glyph_size; ++x) {
            bool inked = false;
            for (int y = 0; y < glyph_size; ++y) {
                if (const RawFontBit bit = raw_font_bit(letter, x, y); (font[bit.word] & bit.mask) != 0) {
                    art.set(pen, y, white);
                    inked = true;
                }
            }
            pen += inked ? 1 : 0;
        }
        pen += letter == ' ' ? 3 : 1;
    }
    // The gap after the last letter is cut off. The text must not be empty, or the width would be
    // -1.
    return cropped(art, 0, 0, pen - 1, glyph_size);
}

// Twice the size, with the stairs of diagonals filled in.
Artwork doubled(const Artwork& art) {
    Artwork big = canvas(2 * art.w, 2 * art.h);
    fill(big, [&](int big_x, int big_y) {
        const int x = big_x / 2;
        const int y = big_y / 2;
        // The quarter's outward direction: -1 for the left or upper half of a source pixel, 1 for
        // the other. At (5, 4) the source is (2, 2), and the quarter takes the colour of (3, 2) if
        // (2, 1) has it too while (1, 2) and (2, 3) do not.
        const int dx = big_x % 2 * 2 - 1;
        const int dy = big_y % 2 * 2 - 1;
        const int beside = art.at(x + dx, y);
        const bool corner =
            beside == art.at(x, y + dy) && beside != art.at(x - dx, y) && beside != art.at(x, y - dy);
        return corner ? beside : art.at(x, y);
    });
    return big;
}

// In gold, around the given middle of its top edge.
void inscribe(Artwork& art, const Artwork& letters, int middle, int top) {
    constexpr int margin = 3;
    // The margin leaves room for the outline, so the letters themselves start three rows below the
    // given top.
    Artwork gilded = canvas(letters.w + 2 * margin, letters.h + 2 * margin);
    fill(gilded, [&](int x, int y) {
        if (letters.at(x - margin, y - margin) != clear)
            return dithered(fire, 7.4 - 3.8 * (y - margin) / letters.h, x, y);
        return letters.h > glyph_size && letters.at(x - margin, y - margin - 1) != clear ? fire[1] : clear;
    });
    paste(art, outlined(gilded, night[0]), middle - gilded.w / 2, top);
}

void paint_stars(Artwork& art) {
    fill(art, box(0, 0, wide, 95),
         [](int x, int y) { return noise(x, y, 1) < 0.005 ? night[5 + x % 3] : clear; });
    for (const Point at : {Point{18, 70}, {186, 72}, {304, 16}, {150, 88}, {10, 8}})
        fill(art, star(at.x, at.y, 3), night[7]);
}

// The crest's outline depends on nothing but the foot, height and seed, so the title and the
// ending, which pass the same ones, show the same hills.
void paint_ridge(Artwork& art, double foot, double height, int color, int seed) {
    const auto crest = [&](double x) {
        return foot - height * (rolling_noise(x / 38, seed) + 0.25 * rolling_noise(x / 9, seed + 1));
    };
    fill(art, box(0, 0, wide, waterline), [&](int x, int y) {
        if (y < crest(x))
            return clear;
        // The light is looked up sideways by 0.6 of the depth, 6 columns at 10 rows down, so that
        // its patches slant. Rows grow downward: a slope is lit where it falls to the right, where
        // the moon and the sun stand, and not deeper than a third of the height.
        const double slope_x = x + (y - crest(x)) * 0.6;
        const bool lit = crest(slope_x + 3) > crest(slope_x - 3) + 1 && y < crest(x) + height / 3;
        return lit ? lighter(color) : color;
    });
}

void paint_fir(Artwork& art, double x, double foot, double height, int color) {
    for (const double tier : {0.0, 0.25, 0.5}) {
        const double y = foot - height * tier;
        // A fir of height 20 has its tiers at 0, 5 and 10 above the foot, with reaches of 6, 4.75
        // and 3.5. Each is 10 tall, so the top one ends at 20.
        const double reach = height * (0.3 - tier * 0.25);
        fill(art, polygon({{x - reach, y}, {x, y - height / 2}, {x + reach, y}}), color);
    }
}

// Reedmere from across the water. Returns where the beacon's flame belongs.
Point paint_far_village(Artwork& art, int color) {
    fill(art, oval(40, waterline + 2, 105, 12) & box(0, 0, wide, waterline), color);
    for (const double x : {4, 13, 48, 118, 127})
        paint_fir(art, x, 135, 20 + 12 * noise(round_to_int(x), 0), color);
    for (const Point house : {Point{20, 118}, {54, 116}, {76, 121}}) {
        const auto [x, y] = house;
        fill(art, box(x, y, 18, 14) | box(x + 13, y - 10, 3, 8), color);
        fill(art, polygon({{x - 3, y + 1}, {x + 9, y - 9}, {x + 21, y + 1}}), lighter(color));
        fill(art, box(x + 3, y + 4, 3, 4) | box(x + 12, y + 4, 3, 4), fire[5]);
    }
    fill(art, polygon({{100, 134}, {103, 106}, {99, 101}, {113, 101}, {109, 106}, {112, 134}}), color);
    // Four rows above the beacon's top, so that the flame's base overlaps it. The title picture
    // ignores this point and leaves the beacon dark.
    return {106, 97};
}

void paint_reflections(Artwork& art) {
    fill(art, box(0, waterline, wide, high), [&](int x, int y) {
        const int depth = y - waterline;
        const int sway = round_to_int((noise(y, 0) - 0.5) * (3 + depth / 4.0));
        // Three rows of land go into two of water: depths 0 to 3 read 1, 2, 4 and 5 rows above the
        // waterline. The source row is above the water, so no pixel already mirrored is read
        // again.
        const int mirrored_color = art.at(clamp_int(x + sway, 0, wide - 1), waterline - 1 - depth * 3 / 2);
        const bool ripple = rolling_noise(x / 14.0, y) > 0.88;
        return ripple ? mirrored_color : darker(mirrored_color);
    });
}

void paint_reeds(Artwork& art, int color) {
    for (int i = 0; i < 30; ++i) {
        // The product of two noises bunches the reeds at the edges, from the left for even numbers
        // and from the right for odd ones. Those further in tend to have lower tips.
        const double inward = 52 * noise(i, 1) * noise(i, 5);
        const double x = i % 2 == 0 ? inward : wide - inward;
        const Point tip{x + 14 * noise(i, 2) - 7, 152 + inward / 2 + 24 * noise(i, 3)};
        fill(art, stroke({{x, high}, {(x * 2 + tip.x) / 3, (high + tip.y) / 2}, tip}, 1.4), color);
        if (i % 3 == 0)
            fill(art, oval(tip.x, tip.y + 3, 2, 5), color);
    }
}

void paint_rowers(Artwork& art, double x, double y) {
    model(art, oval(x - 7, y - 3, 4, 5), fire[4]);
    model(art, disc(x - 7, y - 10, 4), wood[2]);
    fill(art, box(x - 13, y - 7, 9, 2), red[3]);
    model(art, oval(x + 6, y - 2, 5, 4), stone[4]);
    model(art, oval(x + 6, y - 7, 5, 3) | disc(x + 4, y - 10, 1.8) | disc(x + 9, y - 10, 1.8), grass[3]);
    fill(art, stroke({{x + 16, y}, {x + 19, y - 16}, {x + 23, y - 16}}), wood[1]);
    // The hull is the lower part of an oval, cut flat at the top. It comes after the rowers to
    // hide what of them reaches into the boat.
    model(art, oval(x, y - 2, 21, 8) & box(x - 21, y - 1, 42, 9), wood[2]);
    glow(art, {x + 23, y - 12}, {13, 13}, 3);
    fill(art, box(x + 21, y - 15, 4, 5), fire[6]);
    for (const double row : {7, 9, 12})
        fill(art, box(x + 17 + row / 3, y + row, 14 - row, 1), fire[4]);
}

void paint_flame(Artwork& art, Point at) {
    glow(art, at, {20, 20}, 3);
    fill(art,
         disc(at.x, at.y, 5) | polygon({{at.x - 4, at.y - 2}, {at.x + 1, at.y - 11}, {at.x + 4, at.y - 2}}),
         fire[4]);
    fill(art, oval(at.x, at.y, 2.8, 4), fire[7]);
}

// With its path on the water.
void paint_moon(Artwork& art, Point at) {
    const auto [x, y] = at;
    fill(art, disc(x, y, 46), dawn[6]);
    fill(art, disc(x, y, 46) & disc(x - 4, y - 4, 45), dawn[7]);
    fill(art, disc(x - 32, y + 22, 5) | disc(x + 2, y - 38, 4) | disc(x + 2, y + 36, 3), dawn[6]);
    // The path lies on the water, so the reflections must be there already or they would cover it.
    // It tends to widen as it comes nearer.
    for (int row = waterline + 12; row < high; row += 2) {
        const double reach = (3 + (row - waterline) / 2.5) * (0.3 + noise(row, 1));
        fill(art, box(x - reach + 14 * noise(row, 2) - 7, row, 2 * reach, 1),
             row % 6 == 0 ? dawn[7] : dawn[5]);
    }
}

Artwork title_picture() {
    Artwork art = canvas(wide, high);
    // The power keeps the upper sky dark: halfway to row 130 the shade is about 2.3, not 3.7.
    fill(art, [](int x, int y) { return dithered(dusk, 7.4 * std::pow(y / 130.0, 1.7), x, y); });
    paint_stars(art);
    glow(art, {250, 54}, {75, 75}, 3);
    paint_ridge(art, 132, 30, dusk[3], 4);
    paint_ridge(art, 140, 20, dusk[1], 9);
    paint_far_village(art, night[0]);
    paint_reflections(art);
    paint_moon(art, {250, 54});
    paste(art, paint_vesper(Wings::spread), 210, 16);
    // The flame sits on the moth's abdomen: her picture is pasted at (210, 16), so this is its
    // point (40, 52).
    paint_flame(art, {250, 68});
    paint_rowers(art, 150, 163);
    paint_reeds(art, night[0]);

    inscribe(art, doubled(lettering("The Borrowed")), 104, 18);
    inscribe(art, doubled(doubled(lettering("Flame"))), 104, 40);
    inscribe(art, lettering("Press Enter"), wide / 2, 183);
    return art;
}

Artwork ending_picture() {
    Artwork art = canvas(wide, high);
    fill(art, [](int x, int y) { return dithered(dawn, y / 19.0, x, y); });
    glow(art, {236, 112}, {100, 70}, 3);
    fill(art, disc(236, 108, 17), white);
    paint_ridge(art, 132, 30, dawn[2], 4);
    paint_ridge(art, 140, 20, dawn[0], 9);
    paint_flame(art, paint_far_village(art, night[2]));
    for (const Point moth : {Point{84, 84}, {126, 78}, {140, 94}, {104, 70}, {166, 84}})
        paste(art, typed("vv...vv vvv.vvv .vvwvv. ..vwv.. .vv.vv.", {{'v', violet[3]}}), round_to_int(moth.x),
              round_to_int(moth.y));
    // Here the sun, the flame and the moths come first and so can be mirrored, unlike the moon and
    // the great moth on the title.
    paint_reflections(art);
    paint_reeds(art, night[1]);
    inscribe(art, doubled(doubled(lettering("The End"))), wide / 2, 22);
    return art;
}

// A row of stone teeth, which hang down when their length is positive.
void paint_teeth(Artwork& art, double root, double length, int color, int seed) {
    for (int i = 0; i < 18; ++i) {
        const double x = (i + noise(i, 0, seed)) * wide / 17 - 10;
        const double reach = length * (0.25 + noise(i, 1, seed) * noise(i, 2, seed));
        // Taken from the size of the reach without its sign, as that is negative for teeth that
        // rise from the floor.
        const double half = 6 + std::abs(reach) / 6;
        const Shape tooth = polygon({{x - half, root},
                                     {x - half / 3, root + reach / 2},
                                     {x, root + reach},
                                     {x + half / 3, root + reach / 2},
                                     {x + half, root}});
        fill(art, tooth, [&](int px, int) { return px < x - 1 ? lighter(color) : color; });
    }
}

// Painted from the back to the front. The given ramp colours just the crystals, so the cave and
// the nest share their rocks and water.
Artwork cave_picture(Ramp light) {
    constexpr int floor_line = 92;
    Artwork art = canvas(wide, high);
    fill(art, [](int x, int y) { return dithered(night, 0.5 + y / 50.0, x, y); });
    glow(art, {150, 80}, {130, 60}, 2);
    paint_teeth(art, floor_line, -70, night[2], 1);
    paint_teeth(art, 0, 85, rock[1], 2);
    fill(art, box(0, floor_line - 8, wide, 20),
         [&](int x, int y) { return water[rolling_noise(x / 12.0, y) > 0.8 ? 2 : 1]; });
    fill(art, [](int x, int y) {
        const double edge = floor_line + 8 * rolling_noise(x / 25.0, 3);
        if (y < edge)
            return clear;
        return y < edge + 1 ? rock[4] : rock[rolling_noise(x / 11.0, y / 2) > 0.92 ? 1 : 2];
    });
    glow(art, {160, 145}, {190, 58}, 2.8);
    for (int i = 0; i < 14; ++i)
        model(art, oval(wide * noise(i, 7), 108 + 85 * noise(i, 8), 2 + 3 * noise(i, 9), 2), rock[4], 1);
    for (const Point at : {Point{4, 78}, {128, 72}, {196, 76}, {296, 74}}) {
        glow(art, {at.x + 10, at.y + 18}, {28, 22}, 2);
        paste(art, crystals(light), round_to_int(at.x), round_to_int(at.y));
    }
    // These rise from the bottom edge in front of the rest, so they go last.
    paint_teeth(art, high, -26, rock[0], 5);
    return art;
}

} // namespace

void add_backdrops(GameDef& game) {
    define(game.backdrops, backdrop::title, title_picture());
    define(game.backdrops, backdrop::ending, ending_picture());
    define(game.backdrops, backdrop::cave, cave_picture(teal));
    define(game.backdrops, backdrop::nest, cave_picture(fire));
}

} // namespace sample
