// What attacks look like. Each painter is given the frame, 0 to 2.
#include "sample_game/art/art.h"
#include "sample_game/art/painting.h"

#include <cmath>
#include <numbers>

namespace sample {
namespace {

constexpr SpriteTypeInfo effect_type = sprite_types[sprite_type::attack];

// A small enemy's middle lies low in the picture.
constexpr Point middle{20, 32};

// Whole-pixel points around the middle. The turn is in radians, clockwise on screen as rows grow
// downward: ring(5, 13, 0) starts at (33, 32) and goes on to (24, 44).
std::vector<Point> ring(int count, double radius, double turn) {
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        const double angle = turn + 2 * std::numbers::pi * i / count;
        points.push_back({std::floor(middle.x + radius * std::cos(angle)),
                          std::floor(middle.y + radius * std::sin(angle))});
    }
    return points;
}

void slash(Artwork& art, int frame) {
    // What is left of one disc beside another of the same size is a crescent. The second disc
    // comes closer from frame to frame, which thins it, while the box uncovers 28, 39 and then 50
    // rows of the picture.
    fill(art, (disc(24, 32, 17) - disc(28 - frame, 35 - frame, 17)) & box(0, 0, 50, 28 + 11 * frame), white);
    if (frame > 0)
        for (const Point spark : ring(5, 6 * frame, frame))
            fill(art, star(spark.x, spark.y, 7 - 2 * frame), fire[6]);
}

void flames(Artwork& art, int frame) {
    double size = 9 + 2.5 * frame;
    const double lean = frame == 1 ? 4 : -3;
    // Smaller layers go over larger ones, from dark to light. As y is 48 less the size, their
    // bottoms meet at row 48.
    for (const int color : {red[4], fire[3], fire[5], fire[7]}) {
        const double x = middle.x;
        const double y = 48 - size;
        fill(art,
             disc(x, y, size) | polygon({{x - size, y},
                                         {x - size * 0.9, y - size * 1.4},
                                         {x - size * 0.4, y - size * 0.8},
                                         {x + lean, y - size * 2.4},
                                         {x + size * 0.5, y - size * 0.8},
                                         {x + size, y - size * 1.6},
                                         {x + size, y}}),
             color);
        size *= 0.72;
    }
}

void spray(Artwork& art, int frame) {
    const double radius = 7 + 4 * frame;
    // The hole grows by 6.5 a frame and the ball by 4, so the water thins to a ring: 4.5 thick in
    // frame 1, 2 in frame 2.
    model(art, disc(middle.x, middle.y, radius) - disc(middle.x, middle.y, 6.5 * frame), water[5]);
    for (const Point drop : ring(8, radius + 2, frame))
        model(art, disc(drop.x, drop.y, 2.4), water[6], 1);
}

void sparkles(Artwork& art, int frame) {
    for (const Point at : ring(5, 13, frame * 0.5)) {
        fill(art, star(at.x + 4, at.y - 4 * frame, 7), teal[5]);
        fill(art, star(at.x + 4, at.y - 4 * frame, 3), white);
    }
}

void dust(Artwork& art, int frame) {
    // The puffs drift outward and shrink from 6 to 3, while the stars below turn the other way at
    // a fixed distance.
    for (const Point at : ring(6, 5 + 4 * frame, frame))
        model(art, disc(at.x, at.y, 6 - 1.5 * frame), violet[6]);
    for (const Point at : ring(5, 15, -frame))
        fill(art, star(at.x, at.y, 3), fire[6]);
}

} // namespace

void add_effect_pictures(GameDef& game) {
    const auto effect = [&](int number, void (*paint)(Artwork&, int)) {
        // The frames start blank, so a painter goes by the frame number and not by what it drew
        // before.
        std::vector<Artwork> frames(effect_type.frames, canvas(effect_type.width, effect_type.height));
        for (int frame = 0; frame < size_of(frames); ++frame)
            paint(frames[frame], frame);
        define_sprite(game, sprite_type::attack, number, frames);
    };
    effect(effect::slash, slash);
    effect(effect::fire, flames);
    effect(effect::water, spray);
    effect(effect::sparkle, sparkles);
    effect(effect::dust, dust);
}

} // namespace sample
