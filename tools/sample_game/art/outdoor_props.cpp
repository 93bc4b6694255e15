// Plants, buildings and rocks.
#include "sample_game/art/props.h"

namespace sample {
namespace {

// Outlines the picture, and lays a shadow under it that lets any ground show through.
Artwork grounded(const Artwork& picture, double radius, int outline = ink) {
    // The shadow goes on the empty canvas first, and the picture is outlined before it is pasted,
    // so the shadow gets no outline. Every other pixel of the shadow stays clear.
    Artwork art = canvas(picture.w, picture.h);
    fill(art, oval(art.w / 2.0 + 1, art.h - 3, radius, 3),
         [](int x, int y) { return (x + y) % 2 == 0 ? leaf[1] : clear; });
    paste(art, outlined(picture, outline), 0, 0);
    return art;
}

// Clumps later in the list cover earlier ones, so the order decides which stand in front.
void paint_foliage(Artwork& art, const std::vector<Point>& clumps, double radius) {
    for (const Point clump : clumps) {
        const Shape shape = disc(clump.x, clump.y, radius);
        fill(art, shape, [&](int x, int y) {
            // Positive towards the upper left, where the light comes from, with height counting
            // twice as much as width. Together with the noise, the shades run from about leaf[2]
            // to leaf[6].
            const double light = (clump.x - x) * 0.5 + (clump.y - y);
            return leaf[round_to_int(3.9 + 1.5 * light / radius + noise(x / 2, y / 2) * 0.9 - 0.45)];
        });
    }
}

// Stones are seven pixels apart in courses of four rows, the last row being mortar. Odd courses
// shift by three: at x = 4, y = 5 along is 7, which is a joint. Noise is asked once per stone, so
// each has a single shade, and about two in five are darker.
Texture masonry(Ramp ramp) {
    return [=](int x, int y) {
        const int along = x + y / 4 % 2 * 3;
        if (y % 4 == 3 || along % 7 == 0)
            return ramp[3];
        return ramp[noise(along / 7, y / 4) < 0.4 ? 4 : 5];
    };
}

void paint_roof(Artwork& art, Ramp ramp) {
    fill(art, polygon({{11, 14}, {89, 14}, {99, 51}, {1, 51}}), [&](int x, int y) {
        // Courses are six rows high, and every other one shifts by half a tile of ten pixels. Dark
        // corners in the fifth row round off the tiles. The roof's first row, y = 14, lies above
        // the first course and is hidden by the ridge painted next.
        const int row = (y - 15) / 6;
        const int along = (x + row % 2 * 5) % 10;
        const int down = (y - 15) % 6;
        if (down == 5 || (down == 4 && (along < 2 || along == 9)) || along == 0)
            return ramp[2];
        return ramp[down == 0 ? 3 : row < 2 && down < 3 ? 5 : 4];
    });
    model(art, box(10, 12, 80, 3), ramp[5], 1);
    model(art, disc(50, 35, 7), wood[4], 1);
    // The two thin boxes are left out of the light, so the wood beneath shows as crossed bars.
    fill(art, disc(50, 35, 4.5) - box(49, 0, 1, 50) - box(0, 35, 100, 1), fire[6]);
}

void paint_cottage_window(Artwork& art, double left, int shutters) {
    // The shutters are one box behind the window. The frame covers its middle 12 pixels and leaves
    // 4 on either side.
    model(art, box(left - 4, 58, 20, 11), shutters, 1);
    fill(art, box(left, 57, 12, 12), wood[1]);
    fill(art, box(left + 1, 58, 10, 10) - box(left + 6, 0, 1, 80) - box(0, 62, 100, 1),
         [](int, int y) { return fire[y < 62 ? 6 : 5]; });
    // Goes on last, since the flowers overlap the lower part of the frame.
    paste(art, typed(".r.Gw..rG.w.r. GGrGGGGrGGGGGG bbbbbbbbbbbbbb .BBBBBBBBBBBB."), round_to_int(left) - 1,
          68);
}

// Whatever is not a bun gets the bed, so callers must keep Emblem::none away, as cottage() does.
void paint_emblem(Artwork& art, Emblem emblem) {
    constexpr std::string_view bun = R"(
        ...oooo...
        .ooYYoYoo.
        oYYoYYoYoo
        oooooooooB
        .BBBBBBBB.)";
    constexpr std::string_view bed = R"(
        B.........
        Bww......B
        BWWrrrrrrB
        BBBRRRRRRB
        B........B)";
    // The board leaves two pixels free on each side of the picture of ten by five.
    model(art, box(43, 47, 14, 9), sand[6], 1);
    paste(art, typed(emblem == Emblem::bun ? bun : bed), 45, 49);
}

} // namespace

Artwork oak() {
    Artwork art = canvas(32, 40);
    model(art, polygon({{13, 22}, {19, 22}, {19, 34}, {22, 38}, {10, 38}, {13, 34}}), wood[3], 3);
    // The crown goes over the trunk's upper end. The middle clump is last in the list, so it lies
    // on top of the others.
    paint_foliage(art, {{16, 23}, {8, 21}, {24, 21}, {9, 13}, {23, 13}, {16, 8}, {15, 17}}, 7);
    return grounded(art, 12, leaf[0]);
}

Artwork fir() {
    Artwork art = canvas(20, 28);
    fill(art, box(9, 22, 3, 4), wood[2]);
    // From the lowest tier up, each overlapping the one below. Tier 0 has its base near y = 23 and
    // reaches 9 to each side, tier 2 near y = 11 with 5.4.
    for (const double tier : {0, 1, 2}) {
        const double y = 23 - 6 * tier;
        const double reach = 9 - 1.8 * tier;
        model(art, polygon({{10 - reach, y - 1}, {10, y - 11}, {10 + reach, y - 1}, {10, y + 1}}), leaf[3],
              3);
    }
    return grounded(art, 8, leaf[0]);
}

Artwork bush() {
    Artwork art = canvas(20, 20);
    paint_foliage(art, {{6, 12}, {14, 12}, {10, 8}}, 5);
    fill(art, disc(6, 11, 1) | disc(11, 7, 1) | disc(14, 13, 1), red[5]);
    return grounded(art, 8, leaf[0]);
}

Artwork flowers(int petals, int moment) {
    Artwork art = canvas(20, 20);
    // Only the blossom moves, and only in moment 1. The leaves stay where they are, so the flower
    // seems to nod.
    const int nod = moment == 1 ? 1 : 0;
    for (const auto& [x, y] : {std::pair{2, 3}, {12, 6}, {6, 12}}) {
        paste(art, typed("G.G.G .GGG.", {{'G', grass[2]}}), x - 1, y + 3);
        // The letter x has no common color and must be given here, while Y falls back to the
        // common letters.
        paste(art, typed(".x. xYx .x.", {{'x', petals}}), x + nod, y);
    }
    return art;
}

Artwork reeds(int moment) {
    Artwork art = canvas(20, 20);
    for (const Point foot : {Point{4.5, 17}, {9.5, 19}, {14.5, 16}}) {
        // The foot stays fixed and the tip shifts by a pixel, so the stalk leans.
        const Point tip{foot.x + (moment == 2 ? 1 : 0), foot.y - 11};
        fill(art, stroke({{foot.x - 3, foot.y - 6}, foot, {foot.x + 3, foot.y - 7}}), leaf[5]);
        fill(art, stroke({foot, tip}), leaf[2]);
        fill(art, box(tip.x - 1, tip.y - 3, 2, 5), wood[2]);
    }
    return art;
}

Artwork lily_pads() {
    Artwork art = canvas(20, 20);
    model(art, oval(7, 7, 5.5, 3.5) - polygon({{7, 7}, {13, 8}, {10, 11}}), grass[4], 1);
    model(art, oval(14, 15, 4, 2.6), grass[4], 1);
    paste(art, typed("p.w.p .pwp. .rpr."), 4, 3);
    return outlined(art, water[2]);
}

Artwork fence() {
    Artwork art = canvas(20, 20);
    // The rails run the full width of the canvas, and outlined() adds nothing beyond it, so fences
    // side by side join without a break.
    fill(art, box(0, 8, 20, 2) | box(0, 13, 20, 2), wood[4]);
    for (const double x : {3, 13})
        model(art, box(x, 5, 4, 13) | box(x + 1, 4, 2, 1), wood[5], 1);
    return outlined(art, wood[1]);
}

Artwork jetty() {
    Artwork art = canvas(24, 20);
    // Planks are five rows deep, with a light first and a dark last row. The height of 20 is a
    // multiple of five, so jetties placed one below the other go on evenly.
    fill(art, box(2, 0, 20, 20), [](int, int y) { return wood[y % 5 == 4 ? 2 : y % 5 == 0 ? 6 : 5]; });
    model(art, box(1, 12, 3, 7) | box(20, 12, 3, 7), wood[3], 1);
    return outlined(art, wood[1]);
}

Artwork signpost() {
    Artwork art = canvas(20, 20);
    model(art, box(9, 10, 3, 8), wood[3], 1);
    model(art, box(2, 3, 16, 9), wood[5], 1);
    fill(art, box(5, 5, 10, 1) | box(5, 8, 7, 1), wood[2]);
    return grounded(art, 5);
}

Artwork barrel() {
    Artwork art = canvas(20, 20);
    // The box cuts the tall oval flat above and below, which leaves the bulging sides.
    const Shape staves = oval(10, 11, 7, 11) & box(0, 4, 20, 14);
    model(art, staves, wood[4], 3);
    fill(art, staves & (box(0, 9, 20, 1) | box(0, 14, 20, 1)), stone[2]);
    model(art, oval(10, 4, 5.5, 2.4), wood[5], 1);
    return grounded(art, 8);
}

// The flame stands on the cell that is two above the foot.
Artwork beacon() {
    Artwork art = canvas(36, 48);
    fill(art, box(4, 39, 28, 7), masonry(stone));
    const Shape tower = polygon({{11, 12}, {25, 12}, {28, 40}, {8, 40}});
    fill(art, tower, masonry(cream));
    // Darkens what is already there, so it must follow the masonry. It gives the tower a shaded
    // side without losing the stones.
    fill(art, tower & box(22, 0, 9, 48), [&](int x, int y) { return darker(art.at(x, y)); });
    model(art, box(6, 38, 24, 2), stone[5], 1);
    model(art, oval(18, 6, 12, 8) & box(0, 6, 36, 9), fire[4]);
    model(art, oval(18, 5, 12, 3), fire[5], 1);
    // The dark inside is smaller than the rim painted before it, so a ring of the rim remains.
    fill(art, oval(18, 5, 9.5, 1.8), wood[0]);
    paint_foliage(art, {{8, 40}, {11, 35}, {10, 30}}, 2.8);
    return grounded(art, 17);
}

// Painted from the wall outwards: posts and windows on the wall, the roof over the wall's top,
// then chimney and sign over the roof.
Artwork cottage(Ramp roof, Emblem emblem, int moment) {
    Artwork art = canvas(100, 80);
    fill(art, box(6, 50, 88, 24), [](int, int y) { return cream[y < 55 ? 3 : 6]; });
    for (const double post : {6, 36, 61, 91})
        fill(art, box(post, 50, 3, 24), wood[2]);
    fill(art, box(6, 73, 88, 6), masonry(stone));
    paint_cottage_window(art, 16, roof[3]);
    paint_cottage_window(art, 72, roof[3]);
    // A disc over a box gives the door its round top. The plank lines are cut to the same shape,
    // so they end at the arch.
    const Shape door = disc(50, 65, 7) | box(43, 65, 14, 14);
    model(art, door, wood[4]);
    fill(art, door & (box(47, 0, 1, 80) | box(52, 0, 1, 80)), wood[2]);
    fill(art, box(54, 69, 2, 2), fire[6]);
    paint_roof(art, roof);
    fill(art, box(66, 12, 9, 12), masonry(stone));
    model(art, box(65, 10, 11, 3), stone[5], 1);
    if (emblem != Emblem::none)
        paint_emblem(art, emblem);
    art = outlined(art);
    // The smoke comes after the outline, so that it has none. It rises to the right as it grows,
    // from {70, 7} with radius 2 to {74, 3} with radius 3 in moment 2.
    fill(art, disc(70 + 2 * moment, 7 - 2 * moment, 2 + moment / 2.0), cream[6]);
    return art;
}

Artwork hamlet() {
    Artwork art = canvas(44, 30);
    model(art, box(20, 3, 4, 14) | box(18, 2, 8, 2), stone[6], 1);
    // Later houses cover earlier ones, so the lowest, which should seem nearest, is painted last.
    const auto house = [&](double x, double y, Ramp roof) {
        model(art, box(x, y, 12, 7), cream[6], 1);
        fill(art, box(x + 2, y + 2, 2, 2), fire[4]);
        fill(art, box(x + 7, y + 3, 3, 4), wood[2]);
        model(art, polygon({{x - 2, y + 1}, {x + 1, y - 6}, {x + 11, y - 6}, {x + 14, y + 1}}), roof[4]);
    };
    house(4, 15, teal);
    house(28, 15, sand);
    house(16, 21, red);
    return outlined(art);
}

Artwork mountain(int scale) {
    Artwork art = canvas(28 * scale, 30 * scale);
    const Shape peak = polygon({{0, 28}, {6, 14}, {9, 12}, {14, 1}, {19, 11}, {22, 14}, {28, 28}, {14, 30}});
    const Shape lee = polygon({{14, 0}, {13, 9}, {16, 15}, {13, 22}, {16, 30}, {28, 30}, {28, 0}});
    fill(art, [&](int x, int y) {
        // Back to the units of the shapes, which are drawn for scale 1, so one outline serves
        // every size. The half takes the middle of the pixel.
        const Point at{(x + 0.5) / scale, (y + 0.5) / scale};
        if (!peak.holds(at.x, at.y))
            return clear;
        // The snow reaches down to between 7 and 10 at scale 1, and to between 10 and 16 at scale
        // 2, so a bigger mountain wears more of it.
        const bool snow = at.y < 4 + scale * (3 + 3 * rolling_noise(x / 2.0, 1));
        // Dividing by the height makes the noise constant along lines that fan out from just above
        // the peak, so gullies run down the slopes.
        const bool gully = rolling_noise((at.x - 14) / (at.y + 2) * 9, 2) > 0.72;
        return darker(snow ? stone[7] : stone[gully ? 3 : 4], lee.holds(at.x, at.y) ? 2 : 0);
    });
    return outlined(art, stone[1]);
}

Artwork cave_mouth() {
    Artwork art = canvas(28, 30);
    // The mountain brings its own outline, so none is added at the end, and the opening is simply
    // painted over it.
    paste(art, mountain(1), 0, 0);
    model(art, oval(14, 28, 9, 14), stone[4]);
    fill(art, oval(14, 29, 6, 12), ink);
    fill(art, oval(14, 29, 2, 3), fire[3]);
    return art;
}

Artwork crystals(Ramp ramp) {
    Artwork art = canvas(20, 26);
    const auto shard = [&](double x, double top, double lean) {
        // The foot lies opposite to the lean. The side shards at 4 and 16 stand on feet at 7 and
        // 13, so the cluster spreads from the middle.
        const double foot = x - lean;
        const Shape shape =
            polygon({{foot - 2, 24}, {x - 3, top + 4}, {x, top}, {x + 3, top + 4}, {foot + 3, 24}});
        model(art, shape, ramp[4], 1);
        fill(art, shape & stroke({{x - 1, top + 1}, {foot - 1, 22}}, 1.8), ramp[6]);
    };
    shard(10, 2, 0);
    shard(4, 11, -3);
    shard(16, 13, 3);
    return outlined(art);
}

Artwork stalagmite() {
    Artwork art = canvas(20, 30);
    model(art, polygon({{2, 28}, {6, 16}, {8, 2}, {10, 2}, {13, 17}, {17, 28}, {9, 29}}), rock[5], 4);
    model(art, polygon({{11, 28}, {15, 17}, {19, 28}}), rock[5]);
    return outlined(art);
}

Artwork glowcaps(int moment) {
    constexpr std::string_view toadstool = R"(
        .xxx.
        xwxxX
        XXXXX
        ..W..
        ..W..)";
    Artwork art = canvas(20, 20);
    int turn = moment;
    for (const auto& [x, y] : {std::pair{2, 5}, {12, 3}, {8, 12}}) {
        // In each moment just one of the three is brighter: turn runs through 1, 2, 3 in moment 0,
        // which lights the third, and the light then passes to the second and the first.
        const int color = teal[++turn % 3 == 0 ? 6 : 5];
        paste(art, typed(toadstool, {{'x', color}, {'X', darker(color, 2)}}), x, y);
    }
    return outlined(art, rock[2]);
}

Artwork nest() {
    Artwork art = canvas(44, 20);
    model(art, oval(22, 13, 20, 6), cream[5]);
    fill(art, oval(22, 13, 14, 3.5), cream[3]);
    for (const double x : {6, 13, 21, 29})
        fill(art, stroke({{x, 15}, {x + 6, 17}}), cream[7]);
    return outlined(art);
}

Artwork daylight() {
    Artwork art = canvas(20, 40);
    // Nothing is lit down to row 8. Below that more and more pixels pass, until from row 38 on all
    // do, and the light is a full chequer.
    fill(art, [](int x, int y) { return noise(x, y) * 30 < y - 8 && (x + y) % 2 == 0 ? sand[6] : clear; });
    return art;
}

} // namespace sample
