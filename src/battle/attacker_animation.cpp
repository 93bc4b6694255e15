// How the attacker itself moves.
#include "battle/animation_scene.h"
#include "battle/battle_context.h"

using namespace anim;

namespace {

// Both walks have the same length and step in opposite directions, so a hero who goes forward and
// back ends where it started.
constexpr Motion step_forward{.frames = -5, .step = 4};
constexpr Motion step_back{.frames = 5, .step = 4};
constexpr Duration dash = in_frames(6);

constexpr int sky_height = 200;
// 10 frames of 20 make 200, which is exactly sky_height, so a plunge from there ends on the
// ground. Change the two together.
constexpr Motion plunge{.frames = -10, .step = 20};

int first_target(const Scene& scene) {
    // The scene needs at least one shot, or there is no front element to read.
    return scene.shots.front().target;
}

// Face to face with the first target, on the same ground.
SpritePoint before_target(const Scene& scene) {
    const BattleSprite& target = scene.battle.sprite(first_target(scene));
    // The height difference goes into y so that the bottom edges meet: a target whose bottom is at
    // 150 and an attacker 40 high give y = 110.
    return {target.x - scene.forward() * target.w, target.bottom() - scene.battle.sprite(scene.attacker).h};
}

// Puts the weapon's handle into the hand. The weapon's frames list their handles in the opposite order. It
// stands lower than it is drawn, which brings it in front of the hero.
void hold_weapon(const Scene& scene, int swing) {
    // The extra 16 is added to the position and again to the lift, so it cancels out on screen and
    // changes only the depth. With hand.y 20 and handle.y 5 the weapon stands at 16 and is lifted
    // by 1, so it is drawn at 15, which is 20 - 5.
    constexpr int nearer = 16;
    const BattleHero& hero = scene.battle.heroes[scene.attacker];
    const SpritePoint hand = hero.hand_points[swing];
    // Works for swings 0 and 1 only, because the index is mirrored by subtraction.
    const SpritePoint handle = hero.handle_points[1 - swing];
    attach(weapon_sprite_slot, scene.attacker, Corner{}, {hand.x - handle.x, nearer});
    lift(weapon_sprite_slot, handle.y - hand.y + nearer);
    pose(weapon_sprite_slot, swing);
}

void hero_strikes(const Scene& scene) {
    pose(scene.attacker, hero_pose::stand);
    wait(3);
    pose(scene.attacker, hero_pose::first_swing);
    // The weapon is attached and posed before it is shown, so it does not appear for a moment at
    // an earlier place.
    hold_weapon(scene, 0);
    show(weapon_sprite_slot);
    wait(3);
    pose(scene.attacker, hero_pose::second_swing);
    hold_weapon(scene, 1);
}

void hero_casts(int hero) {
    pose(hero, hero_pose::stand);
    wait(3);
    pose(hero, hero_pose::cast);
    wait(3);
}

void hero_jumps(int hero) {
    pose(hero, hero_pose::jump);
    move_by(hero, {-40, 0}, {.x_frames = 7});
    // 20 frames of 10 lift the hero by 200, the same height from which hero_lands comes down.
    rise(hero, {.frames = 20, .step = 10});
    wait_for_motion();
    hide(hero);
    // The pose changes after hiding, so nobody sees the hero stand in mid-air. It stays hidden
    // until something shows it again, as hero_lands does.
    pose(hero, hero_pose::stand);
}

void hero_lands(int hero, int target) {
    // The lift comes before show, so the hero first appears in the sky and not on the ground.
    lift(hero, sky_height);
    pose(hero, hero_pose::first_swing);
    show(hero);
    center_on(hero, target);
    // Aligning after centring gives the bottom edge the last word on the vertical position, so
    // that the hero lands on the target's ground.
    align(hero, target, Edge::bottom);
    rise(hero, plunge);
    wait_for_motion();
    pose(hero, hero_pose::land);
}

void spins(int attacker) {
    // Three turns take six waits of 1 and end with the sprite as drawn, so no facing has to be
    // restored afterwards.
    for (int turn = 0; turn < 3; ++turn) {
        face(attacker, Facing::mirrored);
        wait(1);
        face(attacker, Facing::as_drawn);
        wait(1);
    }
}

void enemy_hops(int enemy) {
    lift(enemy, 2);
    wait(1);
    lift(enemy, 0);
}

void enemy_jumps(int enemy, const BattleSprite& sprite) {
    // An enemy leaves to the right by 50, where a hero leaves to the left by 40. It climbs 10
    // frames of 20, again 200 in all.
    move_to(enemy, {sprite.x + 50, sprite.y}, in_frames(7));
    rise(enemy, {.frames = 10, .step = 20});
    wait_for_motion();
    hide(enemy);
}

void enemy_lands(int enemy, const BattleSprite& target) {
    lift(enemy, sky_height);
    show(enemy);
    // The enemy takes over the target's own x and y, without the centring and bottom alignment
    // that a hero gets.
    place(enemy, {target.x, target.y}, Facing::as_drawn);
    rise(enemy, plunge);
    wait_for_motion();
}

void hero_swings(const Scene& scene) {
    switch (scene.attack.attacker_animation) {
    case AttackerAnimation::strike:
    case AttackerAnimation::dash_in:
    case AttackerAnimation::teleport:
        // Dashing and teleporting differ from a strike only in how the attacker reaches its
        // target. attacker_advances has seen to that, so the swing is the same.
        return hero_strikes(scene);
    case AttackerAnimation::cast:
    case AttackerAnimation::standing_cast:
        return hero_casts(scene.attacker);
    case AttackerAnimation::spin:
        return spins(scene.attacker);
    case AttackerAnimation::jump:
        return hero_jumps(scene.attacker);
    case AttackerAnimation::land:
        return hero_lands(scene.attacker, first_target(scene));
    case AttackerAnimation::none:
        return;
    }
}

void enemy_swings(const Scene& scene) {
    switch (scene.attack.attacker_animation) {
    case AttackerAnimation::strike:
    case AttackerAnimation::cast:
        return enemy_hops(scene.attacker);
    case AttackerAnimation::spin:
        return spins(scene.attacker);
    case AttackerAnimation::jump:
        return enemy_jumps(scene.attacker, scene.battle.sprite(scene.attacker));
    case AttackerAnimation::land:
        return enemy_lands(scene.attacker, scene.battle.sprite(first_target(scene)));
    // Enemies that dash in, teleport or use a standing cast make no gesture of their own here.
    default:
        return;
    }
}

void hero_walks(int hero, Motion motion) {
    toggle_walking(hero);
    glide(hero, motion);
    wait_for_motion();
}

void dashes_in(const Scene& scene) {
    const SpritePoint spot = before_target(scene);
    toggle_walking(scene.attacker);
    // Sprites are drawn in the order of their bottom edges. Two pixels more than level ground put
    // the attacker in front: with the target's bottom at 150, its own is at 152.
    move_to(scene.attacker, {spot.x, spot.y + 2}, dash);
    wait_for_motion();
}

void dashes_back(const Scene& scene) {
    // The sprite's stored position serves as the place to return to, so this must be composed
    // while the sprite still stands at its start.
    const BattleSprite& start = scene.battle.sprite(scene.attacker);
    pose(scene.attacker, hero_pose::stand);
    toggle_walking(scene.attacker);
    // A landing attacker comes through here too, so the height is set to the ground before the way
    // home begins.
    lift(scene.attacker, 0);
    move_to(scene.attacker, {start.x, start.y}, dash);
    wait_for_motion();
    pose(scene.attacker, hero_pose::stand);
}

} // namespace

void attacker_advances(const Scene& scene) {
    switch (scene.attack.attacker_animation) {
    case AttackerAnimation::strike:
    case AttackerAnimation::cast:
    case AttackerAnimation::spin:
    case AttackerAnimation::jump:
        // Only heroes walk forward for these animations; enemies act from where they stand.
        // Dashing and teleporting below work for both sides.
        if (scene.by_hero())
            hero_walks(scene.attacker, step_forward);
        return;
    case AttackerAnimation::dash_in:
        return dashes_in(scene);
    case AttackerAnimation::teleport:
        return place(scene.attacker, before_target(scene), Facing::as_drawn);
    default:
        return;
    }
}

void attacker_swings(const Scene& scene) {
    if (scene.by_hero())
        hero_swings(scene);
    else
        enemy_swings(scene);
}

// Whoever does not come back here is put back by the end word.
void attacker_retreats(const Scene& scene) {
    switch (scene.attack.attacker_animation) {
    case AttackerAnimation::strike:
    case AttackerAnimation::cast:
        if (scene.by_hero())
            hero_walks(scene.attacker, step_back);
        return pose(scene.attacker, hero_pose::stand);
    case AttackerAnimation::dash_in:
    // A landing ends at the target just as a dash does, so both take the same way home.
    case AttackerAnimation::land:
        return dashes_back(scene);
    case AttackerAnimation::standing_cast:
        return pose(scene.attacker, hero_pose::stand);
    default:
        return;
    }
}
