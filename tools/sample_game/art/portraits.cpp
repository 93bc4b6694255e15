// The faces beside the text boxes.
#include "sample_game/art/art.h"
#include "sample_game/art/painting.h"

namespace sample {
namespace {

// The painters below place things by fixed numbers around x = 25, as in a picture 50 wide, so
// another width for this sprite type would leave the faces off centre.
constexpr int side = sprite_types[sprite_type::portrait].width;

constexpr std::string_view wide_eye = R"(
    .kkkk.
    kkwkkk
    .wwkk.
    .wkkk.
    .wkBk.
    ..BB..)";

constexpr std::string_view smiling_eye = R"(
    ......
    ......
    ..kk..
    .k..k.
    k....k)";

constexpr std::string_view small_eye = R"(
    ......
    ......
    ..wk..
    ..kk..
    ..kk..)";

constexpr std::string_view smile = R"(
    R....R
    .RRRR.)";

constexpr std::string_view laugh = R"(
    RRRRRR
    RwwwwR
    .RppR.
    ..RR..)";

struct Face {
    int complexion = skin[6];
    double half_width = 13;
    std::string_view eye = wide_eye;
    std::string_view mouth = smile;
};

// The collar goes over the top of the coat. A face painted afterwards reaches down to 26 + 14 = 40
// and hides the upper part of the collar, which begins at 36, so call this before paint_face.
void paint_shoulders(Artwork& art, int coat, int collar) {
    model(art, oval(25, 53, 20, 12), coat, 3);
    model(art, oval(25, 41, 11, 5), collar);
}

void paint_face(Artwork& art, const Face& face) {
    // The ears are centred on the edges of the face, at 12 and 38 for a half width of 13. They
    // come first so that the face covers their inner halves.
    model(art, disc(25 - face.half_width, 28, 2.6) | disc(25 + face.half_width, 28, 2.6),
          darker(face.complexion), 1);
    model(art, oval(25, 26, face.half_width, 14), face.complexion);
    const int blush = face.complexion == skin[6] ? red[6] : red[5];
    fill(art, oval(17, 32.5, 2.6, 1.5) | oval(33, 32.5, 2.6, 1.5), blush);
    fill(art, box(24, 31, 2, 1), darker(face.complexion, 2));
    // Eyes are six wide, so they take columns 16 to 21 and 28 to 33, equally far from the middle.
    // They are not mirrored, so a highlight falls on the same side in both.
    paste(art, typed(face.eye), 16, 24);
    paste(art, typed(face.eye), 28, 24);
    paste(art, typed(face.mouth), 22, 34);
}

Shape crown_of_head() {
    return oval(25, 22, 15.5, 15);
}

// Hair that is parted in the middle and drawn back.
Shape parted_hair() {
    // The cut-out peaks at (25, 14) while the crown begins at 22 - 15 = 7, so the hair is seven
    // deep at the parting. It runs on to 40, below the crown's end at 37, so no hair is left under
    // the chin.
    return crown_of_head() - polygon({{25, 14}, {33, 19}, {38, 27}, {42, 40}, {8, 40}, {12, 27}, {17, 19}});
}

Shape fringe() {
    // Downward is greater y: the corners at 23, 23 and 22 are the tips of three locks, and those
    // at 17 the gaps between them.
    return crown_of_head() - polygon({{13, 30},
                                      {15, 20},
                                      {18, 23},
                                      {22, 17},
                                      {24, 23},
                                      {30, 17},
                                      {32, 22},
                                      {35, 20},
                                      {37, 30},
                                      {38, 40},
                                      {12, 40}});
}

Artwork wren() {
    Artwork art = canvas(side, side);
    model(art, oval(25, 27, 18, 16), wood[2]);
    paint_shoulders(art, fire[5], red[4]);
    model(art, polygon({{29, 43}, {35, 42}, {37, 52}, {30, 52}}), red[4]);
    paint_face(art, {});
    // The tuft is joined to the fringe before painting, so that one dark line runs around both and
    // none between them.
    model(art, fringe() | stroke({{25, 8}, {27, 4}, {31, 3}}, 2), wood[3]);
    fill(art, stroke({{15, 15}, {18, 12}, {23, 11}}, 1.6), wood[5]);
    return art;
}

Artwork puddock() {
    Artwork art = canvas(side, side);
    paint_shoulders(art, stone[5], water[3]);
    model(art, stroke({{25, 12}, {26, 6}, {31, 4}}, 4), red[4]);
    model(art, oval(25, 18, 11, 8), stone[5]);
    // One shape for the face and the bulges of both eyes, for the same reason.
    const Shape head = oval(25, 30, 20, 12) | disc(13, 18, 7.5) | disc(37, 18, 7.5);
    model(art, head, grass[5], 3);
    fill(art, oval(25, 31, 17, 10) - oval(25, 27, 20, 8), grass[7]);
    fill(art, stroke({{8, 29}, {10, 32}, {17, 34.5}, {33, 34.5}, {40, 32}, {42, 29}}, 1.2), ink);
    for (const double x : {13, 37}) {
        model(art, disc(x, 18, 4.8), white, 1);
        fill(art, oval(x + 0.5, 18.5, 2.6, 3), ink);
        fill(art, box(x - 1, 16, 2, 2), white);
        fill(art, oval(x, 28, 3, 1.5), red[6]);
    }
    fill(art, box(22, 26, 1, 2) | box(27, 26, 1, 2), grass[2]);
    return art;
}

Artwork gran() {
    Artwork art = canvas(side, side);
    // Painted before the bun, which spans 18 to 32, so that only the two ends stick out.
    fill(art, stroke({{14, 3}, {36, 8}}, 1.5), fire[4]);
    model(art, oval(25, 7, 7, 5.5), stone[6]);
    paint_shoulders(art, violet[3], violet[6]);
    paint_face(art, {.eye = smiling_eye});
    model(art, parted_hair(), stone[6]);
    // Radii of 5.4 and 4.4 leave a ring one pixel wide, centred on an eye (16 + 3 = 19, 28 + 3 =
    // 31) that shows through the hole.
    for (const double x : {19, 31})
        fill(art, disc(x, 27, 5.4) - disc(x, 27, 4.4), wood[4]);
    model(art, disc(25, 45, 2.4), fire[4], 1);
    return art;
}

Artwork perch() {
    Artwork art = canvas(side, side);
    paint_shoulders(art, night[5], night[5]);
    paint_face(art, {.complexion = skin[5], .eye = small_eye});
    // The beard begins at row 27, and the second oval keeps the middle of the face free down to
    // 33. The mouth at 34 is therefore hidden.
    model(art, (oval(25, 33, 14.5, 14) & box(0, 27, 50, 23)) - oval(25, 26, 12, 7), stone[6], 3);
    model(art, oval(20, 35, 5.5, 2.4) | oval(30, 35, 5.5, 2.4), stone[7], 1);
    model(art, oval(25, 31, 3.4, 2.8), red[6], 1);
    fill(art, stroke({{15, 24}, {21, 23}}, 2.4) | stroke({{29, 23}, {35, 24}}, 2.4), stone[7]);
    model(art, disc(25, 5, 3.4), white);
    model(art, oval(25, 19, 14, 12) & box(0, 0, 50, 19), red[4], 3);
    model(art, stroke({{12, 18}, {25, 16.5}, {38, 18}}, 5), red[3]);
    return art;
}

Artwork odo() {
    Artwork art = canvas(side, side);
    model(art, oval(25, 22, 17, 9), stone[2]);
    paint_shoulders(art, leaf[4], white);
    paint_face(art, {.complexion = skin[3], .half_width = 14.5, .mouth = laugh});
    fill(art, stroke({{16, 31}, {19, 33.5}, {25, 32.5}, {31, 33.5}, {34, 31}}, 2), ink);
    model(art, disc(25, 4, 2.4), white);
    model(art, oval(25, 18, 14, 12) & box(0, 0, 50, 18), teal[4], 3);
    model(art, stroke({{12, 18}, {38, 18}}, 3), fire[5], 1);
    return art;
}

Artwork marta() {
    Artwork art = canvas(side, side);
    model(art, oval(25, 7, 8, 5.5) | disc(10, 33, 4.5) | disc(40, 33, 4.5), fire[2]);
    paint_shoulders(art, red[4], white);
    paint_face(art, {.half_width = 14, .eye = smiling_eye, .mouth = laugh});
    model(art, parted_hair(), fire[2]);
    model(art, stroke({{13, 15}, {19, 10}, {31, 10}, {37, 15}}, 2.5), white, 1);
    return art;
}

Artwork pip() {
    Artwork art = canvas(side, side);
    model(art, oval(25, 53, 14, 12), water[4], 3);
    model(art, oval(25, 41, 8, 4), white);
    paint_face(art, {.mouth = laugh});
    const Shape tufts = polygon({{10, 20},
                                 {6, 12},
                                 {14, 12},
                                 {14, 4},
                                 {22, 8},
                                 {27, 2},
                                 {31, 8},
                                 {39, 6},
                                 {38, 13},
                                 {44, 16},
                                 {39, 22}});
    // Cutting the tufts off at 17 keeps them out of the gaps in the fringe, which reach up to that
    // row. Cutting the fringe at 26 takes away the strands beside the cheeks.
    model(art, (fringe() & box(0, 0, 50, 26)) | (tufts & box(0, 0, 50, 17)), fire[5]);
    return art;
}

} // namespace

void add_portraits(GameDef& game) {
    // The crop drops the outermost pixels and the paste puts the rest back in place, so a border
    // one pixel wide stays free even where the shoulders run off the edge.
    const auto portrait = [&](int number, const Artwork& art) {
        Artwork framed = canvas(side, side);
        paste(framed, cropped(art, 1, 1, side - 2, side - 2), 1, 1);
        define_sprite(game, sprite_type::portrait, number, {framed});
    };
    portrait(portrait::wren, outlined(wren()));
    portrait(portrait::puddock, outlined(puddock()));
    portrait(portrait::gran, outlined(gran()));
    portrait(portrait::perch, outlined(perch()));
    portrait(portrait::odo, outlined(odo()));
    portrait(portrait::marta, outlined(marta()));
    portrait(portrait::pip, outlined(pip()));
    portrait(portrait::vesper, cropped(paint_vesper(Wings::spread), 15, 0, side, side));
}

} // namespace sample
