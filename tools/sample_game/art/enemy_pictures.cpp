// What lives in the cave.
#include "sample_game/art/art.h"
#include "sample_game/art/painting.h"

namespace sample {
namespace {

// The painters' coordinates are fixed numbers and don't scale with these sizes.
Artwork canvas_for(int type) {
    return canvas(sprite_types[type].width, sprite_types[type].height);
}

// At size 2 the glint is a disc of radius 0.9, half a column left of the eye's middle and one row
// above it.
void paint_eye(Artwork& art, double x, double y, double size = 2) {
    fill(art, oval(x, y, size, size * 1.4), ink);
    fill(art, disc(x - size / 4, y - size / 2, size / 2.2), white);
}

Artwork dripling() {
    Artwork art = canvas_for(sprite_type::small_enemy);
    model(art, oval(17, 24, 13, 9) | polygon({{7, 19}, {13, 10}, {13, 3}, {21, 9}, {27, 19}}), teal[4], 3);
    fill(art, stroke({{8, 23}, {10, 18}, {13, 15}}, 2), teal[7]);
    paint_eye(art, 17, 22);
    paint_eye(art, 25, 22);
    fill(art, disc(21, 26, 2.4) & box(0, 26, 34, 8), ink);
    model(art, disc(4, 11, 1.8) | disc(28, 8, 2.2), teal[5], 1);
    return outlined(art);
}

Artwork flitter() {
    Artwork art = canvas_for(sprite_type::small_enemy);
    const Shape scallops = disc(3, 23, 4) | disc(9, 24, 3.5);
    model(art, polygon({{14, 15}, {6, 6}, {1, 11}, {1, 22}, {14, 23}}) - scallops, red[3]);
    fill(art, stroke({{6, 7}, {6, 20}}) | stroke({{6, 7}, {12, 19}}), red[1]);
    model(art, oval(17, 18, 7, 8) | polygon({{10, 3}, {16, 11}, {11, 15}}), violet[4]);
    fill(art, stroke({{12, 8}, {13, 12}}, 1.4), red[6]);
    fill(art, box(14, 26, 1, 3), fire[4]);
    fill(art, disc(14, 17, 2.3), fire[6]);
    fill(art, box(14, 16, 1, 3) | box(14, 21, 3, 1), ink);
    fill(art, box(15, 22, 1, 2), white);
    // The left half is drawn and then mirrored, so the mouth above ends at the middle. The outline
    // comes last to go around the finished shape.
    return outlined(symmetric(art));
}

Artwork puffcap() {
    Artwork art = canvas_for(sprite_type::small_enemy);
    model(art, oval(12, 31, 4, 2) | oval(23, 31, 4, 2), cream[4], 1);
    model(art, oval(17, 23, 8.5, 8), cream[6]);
    // A wide oval cut from below hollows the underside, so the rim is at row 17 in the middle and
    // hangs lower at the sides. The shape also keeps the spots from spilling over the edge.
    const Shape cap = oval(17, 15, 15.5, 13) - oval(17, 25, 24, 8);
    model(art, cap, fire[3], 3);
    fill(art,
         (disc(10, 9, 3) | disc(20, 6, 2.4) | disc(26, 12, 2.6) | disc(17, 13, 1.8) | disc(4, 15, 1.8)) & cap,
         fire[6]);
    paint_eye(art, 16, 23, 1.5);
    paint_eye(art, 22, 23, 1.5);
    fill(art, stroke({{13, 19.5}, {17, 21}}) | stroke({{21, 21}, {24, 19.5}}) | box(18, 27, 3, 1), ink);
    return outlined(art);
}

Artwork cinderclaw() {
    Artwork art = canvas_for(sprite_type::medium_enemy);
    // Three legs from one root, with feet at columns 4, 9.2 and 14.4.
    for (const double leg : {0, 4, 8})
        model(art, stroke({{18, 37}, {6 + leg, 38 + leg / 3}, {4 + leg * 1.3, 47}}, 2.6), red[3], 1);
    model(art, stroke({{15, 35}, {7, 30}, {7, 24}}, 4), red[4], 1);
    model(art, oval(8, 18, 6.5, 8.5) - polygon({{8, 19}, {6, 8}, {13, 8}}), red[4]);
    // Legs and claws come in pairs and are mirrored here. What follows is not symmetric, such as
    // the cracks and the sideways look of the eyes, so it has to come later.
    art = symmetric(art);
    model(art, polygon({{12, 33}, {16, 21}, {20, 18}, {22, 11}, {29, 12}, {31, 19}, {35, 22}, {38, 33}}),
          stone[2], 3);
    fill(art,
         stroke({{25, 12}, {24, 19}, {27, 23}, {25, 28}}, 1.6) | stroke({{24, 19}, {19, 24}}) |
             stroke({{27, 23}, {32, 25}}),
         fire[4]);
    model(art, oval(25.5, 8, 3, 4) | stroke({{25, 6}, {27, 2}}, 1.6), fire[5], 1);
    model(art, oval(25, 37, 13, 7), red[4], 3);
    for (const double x : {21, 30}) {
        model(art, disc(x, 32, 3.4), white, 1);
        paint_eye(art, x + 1, 32, 1.5);
    }
    fill(art, stroke({{22, 40}, {26, 38.5}, {30, 40}}), ink);
    return outlined(art);
}

void paint_eyespot(Artwork& art, Point at, Point radius) {
    double share = 1;
    // Ovals of 1, 0.8, 0.6 and 0.4 of the radius lie on top of one another, so the larger ones
    // remain as rings.
    for (const int color : {violet[1], fire[5], fire[3], violet[1]}) {
        fill(art, oval(at.x, at.y, radius.x * share, radius.y * share), color);
        share -= 0.2;
    }
    fill(art, disc(at.x - 1, at.y - 1, 1), white);
}

// The left pair. While they beat, they are seen narrower.
void paint_wings(Artwork& art, double spread) {
    // Columns are counted leftward from the middle at 40 and scaled by the spread: a reach of 35
    // ends at column 5 when spread and at 15.5 when beating. Heights are not scaled.
    const auto at = [&](double reach, double y) { return Point{40 - reach * spread, y}; };
    const Shape hind = polygon({at(3, 40), at(26, 42), at(31, 51), at(29, 60), at(23, 65), at(23, 77),
                                at(19, 75), at(15, 65), at(8, 60)});
    const Shape fore = polygon({at(3, 30), at(13, 18), at(25, 10), at(35, 8), at(38.5, 12), at(38, 24),
                                at(35, 35), at(29, 43), at(18, 46), at(3, 43)});
    model(art, hind, violet[4], 3);
    // Cut to the wing, so the band cannot cross its edge. The hind wing is finished before the
    // fore wing, which overlaps it.
    fill(art, hind & stroke({at(31, 48), at(26, 57), at(19, 61), at(9, 58)}, 2), teal[6]);
    paint_eyespot(art, at(19, 53), {4 * spread, 4});
    model(art, fore, violet[5], 3);
    fill(art, fore & oval(40, 37, 19 * spread, 17), violet[4]);
    for (const Point tip : {at(33, 11), at(36, 24), at(29, 40)})
        fill(art, stroke({at(5, 36), tip}), violet[3]);
    fill(art, fore & stroke({at(33, 8), at(35, 16), at(34, 27), at(29, 38), at(20, 44)}, 2), cream[6]);
    paint_eyespot(art, at(24, 25), {7 * spread, 7.5});
}

void paint_antenna(Artwork& art) {
    // The barbs go first, and the stem is then drawn over them.
    for (const Point joint : {Point{35, 13}, {33, 10}, {31, 7}, {28, 5}})
        fill(art, stroke({{joint.x - 3, joint.y + 1}, joint, {joint.x + 1, joint.y - 3}}, 1.2), fire[5]);
    fill(art, stroke({{37, 18}, {33, 10}, {30, 6}, {25, 3}}, 1.4), fire[3]);
}

} // namespace

Artwork paint_vesper(Wings wings) {
    Artwork art = canvas_for(sprite_type::large_enemy);
    paint_wings(art, wings == Wings::spread ? 1 : 0.7);
    paint_antenna(art);
    // Wings and antennae are painted on the left alone until now. The body follows in full,
    // centred on column 40, and covers the roots of the wings.
    art = symmetric(art);

    const Shape abdomen = oval(40, 53, 7, 16);
    model(art, abdomen, cream[4]);
    for (const double y : {52, 57, 62})
        fill(art, abdomen & stroke({{32, y - 1}, {40, y + 1}, {48, y - 1}}, 1.6), violet[3]);
    // The fur covers the top of the abdomen, and the head then covers the top of the fur.
    model(art, disc(31, 33, 5) | disc(49, 33, 5) | disc(34, 38, 5) | disc(46, 38, 5) | disc(40, 39, 7),
          sand[6]);
    // The factor -1 or 1 mirrors the leg around column 40, with feet at 36 and 44.
    for (const double side : {-1, 1})
        fill(art, stroke({{40 + 7 * side, 39}, {40 + 8 * side, 45}, {40 + 4 * side, 49}}, 1.8), violet[1]);
    model(art, oval(40, 24.5, 11, 9), cream[6]);
    for (const double x : {35, 45})
        paint_eye(art, x, 24, 3);
    fill(art, oval(33, 29.5, 2, 1) | oval(47, 29.5, 2, 1), red[6]);
    fill(art, box(39, 29, 2, 1), violet[2]);
    return outlined(art);
}

void add_enemy_pictures(GameDef& game) {
    define_sprite(game, sprite_type::small_enemy, small_enemy::dripling, {dripling()});
    define_sprite(game, sprite_type::small_enemy, small_enemy::flitter, {flitter()});
    define_sprite(game, sprite_type::small_enemy, small_enemy::puffcap, {puffcap()});
    define_sprite(game, sprite_type::medium_enemy, medium_enemy::cinderclaw, {cinderclaw()});
    define_sprite(game, sprite_type::large_enemy, large_enemy::vesper, {paint_vesper(Wings::spread)});
    // The two poses are sprites of their own, not frames of one, so their palettes are chosen
    // separately.
    define_sprite(game, sprite_type::large_enemy, large_enemy::vesper_flapping,
                  {paint_vesper(Wings::beating)});
}

} // namespace sample
