// The heroes in battle, as puppets that face left, and their weapons.
#include "sample_game/art/art.h"
#include "sample_game/art/painting.h"

namespace sample {
namespace {

constexpr SpriteTypeInfo hero_type = sprite_types[sprite_type::hero];
constexpr SpriteTypeInfo weapon_type = sprite_types[sprite_type::weapon];

// The defaults are the standing pose, so the others name only what differs. Points are in pixels
// of the hero's canvas, with y growing downwards.
struct Pose {
    Point head{16, 16};
    Point hand{11, 29};
    // The distance of each foot from x = 16. It also moves the cloth: the scarf's end in wren()
    // and the hem in puddock().
    double stride = 2.5;
    bool eyes_shut = false;
};

// The multiplication makes doubles, which the braces accept without a narrowing conversion.
constexpr Point point_at(SpritePoint point) {
    return {1.0 * point.x, 1.0 * point.y};
}

// Standing, stepping, the two halves of a swing, casting, hurt and weary.
constexpr Pose poses[] = {
    {},
    {.head = {16, 17}, .hand = {13, 30}, .stride = 5},
    {.head = {20, 16}, .hand = point_at(hero_hands[0]), .stride = 4},
    {.head = {13, 18}, .hand = point_at(hero_hands[1]), .stride = 6},
    {.head = {17, 16}, .hand = {5, 20}, .stride = 4, .eyes_shut = true},
    {.head = {21, 17}, .hand = {9, 24}, .stride = 4, .eyes_shut = true},
    {.head = {13, 21}, .hand = {10, 35}, .stride = 4, .eyes_shut = true},
};

// The neck follows the head only half way from the body's middle at 16, so the body leans less
// than the head does. A head at {20, 16} puts it at {18, 23}.
Point neck_of(const Pose& pose) {
    return {(pose.head.x + 16) / 2, pose.head.y + 7};
}

// Each leg starts half way between the middle and its foot, and ends in a toe two pixels to the
// left, the way the hero faces. A stride of 5 puts the feet at 21 and 11 and the tops of the legs
// at 18.5 and 13.5.
void paint_legs(Artwork& art, const Pose& pose, int color) {
    for (const double foot : {16 + pose.stride, 16 - pose.stride})
        model(art, stroke({{(foot + 16) / 2, 32}, {foot, 37}, {foot - 2, 37.5}}, 3.2), color, 1);
}

// Both heroes call this after everything else but the outline, so that the arm lies over body and
// head. The hand goes on after the sleeve and hides its end.
void paint_arm(Artwork& art, const Pose& pose, int sleeve, int hand) {
    const Point neck = neck_of(pose);
    model(art, stroke({{neck.x - 1, neck.y + 3}, pose.hand}, 3.4), sleeve, 1);
    model(art, disc(pose.hand.x, pose.hand.y, 2), hand, 1);
}

// Paints from back to front, as later shapes cover earlier ones: legs and the scarf's tail first,
// then the coat over their upper ends, then the head and the arm.
Artwork wren(const Pose& pose) {
    Artwork art = canvas(hero_type.width, hero_type.height);
    const auto [x, y] = pose.head;
    const Point neck = neck_of(pose);
    paint_legs(art, pose, wood[3]);
    model(art, stroke({neck, {neck.x + 7, neck.y + 2}, {neck.x + 11, neck.y + pose.stride - 2}}, 3), red[4],
          1);
    model(art, polygon({{neck.x - 4, neck.y}, {neck.x + 4, neck.y}, {23, 34}, {9, 34}}), fire[5]);
    model(art, oval(neck.x, neck.y + 0.5, 5, 2.2), red[4], 1);
    // Joined into one shape, so that model() draws no line between the hair and its tuft.
    model(art, oval(x + 1, y - 1, 8.5, 7.5) | stroke({{x, y - 8}, {x + 3, y - 10}}, 1.6), wood[3]);
    // The zigzag cut out of the face leaves the hair below it showing as a fringe.
    fill(art,
         oval(x - 2, y + 2, 6, 4.8) - polygon({{x - 9, y - 4},
                                               {x - 8, y},
                                               {x - 5, y - 2},
                                               {x - 3, y},
                                               {x, y - 2},
                                               {x + 5, y + 2},
                                               {x + 5, y - 4}}),
         skin[6]);
    for (const double eye : {x - 6, x - 1})
        fill(art, pose.eyes_shut ? box(eye - 1, y + 2, 3, 1) : box(eye, y + 1, 1, 3), ink);
    fill(art, box(x, y + 4, 2, 1), red[6]);
    fill(art, box(x - 4, y + 5, 2, 1), red[4]);
    paint_arm(art, pose, fire[5], skin[6]);
    // The outline comes last, because it follows whatever is painted by then.
    return outlined(art);
}

Artwork puddock(const Pose& pose) {
    Artwork art = canvas(hero_type.width, hero_type.height);
    const double x = pose.head.x;
    // The head is drawn two pixels lower than the pose says, while neck_of() still works from the
    // pose itself.
    const double y = pose.head.y + 2;
    const Point neck = neck_of(pose);
    // Painted before the legs, so it hangs behind them. Its lower right corner swings out with the
    // stride, from 27.25 when standing to 29 at a stride of 6.
    model(art, polygon({neck, {neck.x + 6, neck.y}, {26 + pose.stride / 2, 35}, {18, 35}}), water[3]);
    paint_legs(art, pose, grass[5]);
    model(art, oval(neck.x, 29, 7, 6), stone[5]);
    model(art, stroke({{x + 3, y - 7}, {x + 5, y - 11}, {x + 8, y - 10}}, 2.6), red[4], 1);
    model(art, oval(x + 3, y - 3, 5.5, 5), stone[5]);
    // One union, so the eye bulges grow out of the head without a seam.
    model(art, oval(x - 1, y + 1.5, 9.5, 5.5) | disc(x - 6, y - 4, 3.4) | disc(x, y - 4, 3.6), grass[5]);
    // The box keeps only the lower part of the oval, so the pale color stays under the mouth.
    fill(art, oval(x - 2, y + 2, 8, 4.6) & box(0, y + 4, x + 3, 4), grass[7]);
    fill(art, stroke({{x - 7, y + 2.5}, {x - 5, y + 3.5}, {x - 2, y + 3.5}, {x, y + 2.5}}), grass[1]);
    fill(art, box(x + 1, y + 1, 3, 2), red[6]);
    for (const double eye : {x - 6, x}) {
        if (!pose.eyes_shut)
            fill(art, disc(eye, y - 4, 2.2), white);
        // A shut eye gets no white, so the bulge shows as a lid with a line across it.
        fill(art, pose.eyes_shut ? box(eye - 2, y - 4, 4, 1) : box(eye - 1, y - 5, 2, 3), ink);
    }
    paint_arm(art, pose, grass[5], grass[5]);
    return outlined(art);
}

// Frames follow the order of poses, and the fallen hero comes after them at index 7. Adding or
// moving a pose shifts the indices.
std::vector<Artwork> hero_frames(Artwork (*paint)(const Pose&)) {
    std::vector<Artwork> frames;
    for (const Pose& pose : poses)
        frames.push_back(paint(pose));
    Artwork fallen = canvas(hero_type.width, hero_type.height);
    // Turning clockwise makes a hero who faces left look up, lying with the head to the right. The
    // 13 rows of offset bring the body down towards the ground.
    paste(fallen,
          turned_clockwise(paint({.head = {16, 18}, .hand = {14, 31}, .stride = 1, .eyes_shut = true})), 0,
          13);
    frames.push_back(fallen);
    return frames;
}

// Raised, then thrust out.
std::vector<Artwork> weapon_frames(int shaft, const std::function<void(Artwork&, Point tip)>& paint_tip) {
    // The tip is handed on to paint_tip, so the weapon's head sits on the end of the shaft in both
    // frames, and the outline then runs round the two together.
    const auto held = [&](SpritePoint handle, Point tip) {
        Artwork art = canvas(weapon_type.width, weapon_type.height);
        model(art, stroke({point_at(handle), tip}, 2), shaft, 1);
        paint_tip(art, tip);
        return outlined(art);
    };
    return {held(weapon_handles[1], {6, 5}), held(weapon_handles[0], {5, 13})};
}

void paint_wick(Artwork& art, Point tip) {
    model(art, disc(tip.x, tip.y, 2), fire[5], 1);
}

void paint_bulrush(Artwork& art, Point tip) {
    model(art, disc(tip.x, tip.y, 3.2), wood[3]);
}

void paint_hook(Artwork& art, Point tip) {
    // The smaller disc is 1.8 pixels off centre and 2.6 wide in radius. Together that is 4.4, past
    // the rim at 4, so the ring breaks open at the lower left.
    model(art, disc(tip.x, tip.y, 4) - disc(tip.x - 1.5, tip.y + 1, 2.6), fire[5], 1);
}

} // namespace

// A hero is only a function from Pose to Artwork, and a weapon a shaft color with a function for
// its tip. The shared helpers make the frames.
void add_hero_pictures(GameDef& game) {
    define_sprite(game, sprite_type::hero, hero::wren, hero_frames(wren));
    define_sprite(game, sprite_type::hero, hero::puddock, hero_frames(puddock));
    define_sprite(game, sprite_type::weapon, item::pole, weapon_frames(wood[5], paint_wick));
    define_sprite(game, sprite_type::weapon, item::reed, weapon_frames(grass[5], paint_bulrush));
    define_sprite(game, sprite_type::weapon, item::hook, weapon_frames(wood[4], paint_hook));
}

} // namespace sample
