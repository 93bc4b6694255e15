// How the effect sprites move. Each pattern is the choreography of one hit; its waits decide when that lands.
#include "battle/animation_scene.h"
#include "battle/battle_context.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "graphics/pages.h"

using namespace anim;

namespace {

constexpr int effect_size = sprite_types[sprite_type::attack].width;
constexpr int middle_y = screen_height / 2;
constexpr int drop_height = 180;

// Places

// Just off the screen, behind the attacker and beyond its opponents.
int near_wing(const Scene& scene) {
    // A hero's effects start with their left edge at the right border. An enemy's start one
    // effect's width left of the screen, so in both cases none of the sprite shows.
    return scene.by_hero() ? screen_width : -effect_size;
}

int far_wing(const Scene& scene) {
    return scene.by_hero() ? -effect_size : screen_width;
}

SpritePoint muzzle(const Scene& scene) {
    const BattleSprite& attacker = scene.battle.sprite(scene.attacker);
    // One effect's width in front of the attacker, to the left for a hero and to the right for an
    // enemy.
    return {attacker.x + scene.forward() * effect_size, attacker.y};
}

// A point on the circle round a target, whose radius is the target's width.
SpritePoint orbit(const Scene& scene, const Shot& shot, SpritePoint direction) {
    // The direction has parts of -1, 0 or 1. With an aim of (100, 60) and a target 32 wide, {0,
    // -1} gives (100, 28), the top of the circle.
    const int radius = scene.battle.sprite(shot.target).w;
    return {shot.aim.x + direction.x * radius, shot.aim.y + direction.y * radius};
}

// Steps that the patterns share

void play_sound(const Scene& scene) {
    // The number is stored plus one, so 0 means no sound and 3 plays sound 2.
    if (scene.attack.sound_plus_one > 0)
        sound(scene.attack.sound_plus_one - 1);
}

void attacker_relaxes(const Scene& scene) {
    hide(weapon_sprite_slot);
    pose(scene.attacker, hero_pose::stand);
}

void strike(const Scene& scene, int target) {
    // The second argument is the number of other targets: 0 for a lone target, 3 when four are
    // hit.
    inflict(target, size_of(scene.shots) - 1);
}

// The values are signs that recoil multiplies into its direction.
enum class Recoil { away = 1, back = -1 };

// Moves a target by 3 frames of 2 pixels, where the sign of the frames gives the direction. A hero
// goes 6 pixels right and an enemy 6 left, and Recoil::back reverses that. Both ways pass the same
// tests, so a target that didn't step away doesn't step back. Without recoil, a hero's pose stays
// as it is too.
void recoil(const Scene& scene, int target, Recoil way, int hero_frame) {
    if (scene.attack.flags.no_recoil || scene.battle.combatants[target].enemy.flags.never_steps)
        return;
    const int rearward = is_party_slot(target) ? 1 : -1;
    glide(target, {.frames = 3 * rearward * static_cast<int>(way), .step = 2});
    if (is_party_slot(target))
        pose(target, hero_frame);
}

void react(const Scene& scene, int target) {
    strike(scene, target);
    recoil(scene, target, Recoil::away, scene.attack.flags.cure ? hero_pose::cheer : hero_pose::hurt);
}

void recover(const Scene& scene, int target) {
    recoil(scene, target, Recoil::back, hero_pose::stand);
}

void targets_react(const Scene& scene) {
    for (const Shot& shot : scene.shots)
        react(scene, shot.target);
}

void effects_vanish_and_targets_recover(const Scene& scene) {
    // All effect slots are hidden, not only those of the shots, because closing_ring and wave show
    // more effects than there are targets.
    for (const int effect : effect_slots)
        hide(effect);
    for (const Shot& shot : scene.shots)
        recover(scene, shot.target);
}

// Effects that appear where the targets are

void place_over_targets(const Scene& scene) {
    for (const Shot& shot : scene.shots)
        place(shot.effect, shot.aim, scene.facing);
}

void place_high_over_targets(const Scene& scene) {
    place_over_targets(scene);
    for (const Shot& shot : scene.shots)
        lift(shot.effect, drop_height);
}

// The top is where circle_each_target begins and ends its turn.
void place_at_top_of_orbits(const Scene& scene) {
    for (const Shot& shot : scene.shots)
        place(shot.effect, orbit(scene, shot, {0, -1}), scene.facing);
}

void effects_appear(const Scene& scene) {
    attacker_swings(scene);
    for (const Shot& shot : scene.shots)
        show(shot.effect);
    play_sound(scene);
}

// The argument is the delay between the effects' appearance and the blow, which is how patterns
// set their timing.
void effects_land_after(const Scene& scene, int frames) {
    wait(frames);
    attacker_relaxes(scene);
    targets_react(scene);
    // The recoil takes 3 frames, so it is over when the targets are sent back.
    wait(3);
    effects_vanish_and_targets_recover(scene);
    wait(2);
}

void on_target(const Scene& scene) {
    effects_appear(scene);
    effects_land_after(scene, 2);
}

void drop(const Scene& scene) {
    effects_appear(scene);
    // A negative count of frames moves the effect down.
    for (const Shot& shot : scene.shots)
        rise(shot.effect, {.frames = -10, .step = 20});
    effects_land_after(scene, 5);
}

void scatter(const Scene& scene) {
    effects_appear(scene);
    for (const Shot& shot : scene.shots) {
        // The place is drawn while the commands are being written, anew for each hit and target.
        // Taking the effect's size off the range keeps the whole sprite on the screen.
        const SpritePoint anywhere{random_below(screen_width - effect_size),
                                   random_below(screen_height - effect_size)};
        move_to(shot.effect, anywhere, in_frames(6));
    }
    effects_land_after(scene, 2);
}

// Goes from the top to the left, the bottom, the right and back to the top in quarter turns. As it
// ends where it began, the next hit needs no new placing.
void circle_each_target(const Scene& scene) {
    const auto quarter_turn_to = [&](SpritePoint direction) {
        for (const Shot& shot : scene.shots)
            move_to(shot.effect, orbit(scene, shot, direction), in_frames(3));
    };
    effects_appear(scene);
    // The first quarter stands outside the loop because the attacker relaxes while it is under
    // way.
    quarter_turn_to({-1, 0});
    wait(2);
    attacker_relaxes(scene);
    for (const SpritePoint direction : {SpritePoint{0, 1}, {1, 0}, {0, -1}}) {
        quarter_turn_to(direction);
        wait_for_motion();
    }
    targets_react(scene);
    effects_vanish_and_targets_recover(scene);
    wait(2);
}

// Effects that fly

void flight_lands(const Scene& scene) {
    play_sound(scene);
    // The flights that end here take 4 or 6 frames, so the effects have arrived when the blow
    // lands.
    wait(8);
    attacker_relaxes(scene);
    targets_react(scene);
    wait(3);
    effects_vanish_and_targets_recover(scene);
    wait(3);
}

// The effect must have been placed already. Nothing waits here, so a loop over the shots sends
// them all off together.
void launch(int effect, SpritePoint destination, int frames) {
    show(effect);
    move_to(effect, destination, in_frames(frames));
}

void projectile(const Scene& scene) {
    // The flight carries the effects away from their start, so they are placed again for each hit
    // and not in an opening.
    for (const Shot& shot : scene.shots)
        place(shot.effect, muzzle(scene), scene.facing);
    attacker_swings(scene);
    for (const Shot& shot : scene.shots)
        launch(shot.effect, shot.aim, 6);
    flight_lands(scene);
}

void reverse_projectile(const Scene& scene) {
    place_over_targets(scene);
    attacker_swings(scene);
    for (const Shot& shot : scene.shots)
        launch(shot.effect, muzzle(scene), 6);
    flight_lands(scene);
}

void meteor(const Scene& scene) {
    for (const Shot& shot : scene.shots) {
        place(shot.effect, {near_wing(scene), middle_y}, scene.facing);
        lift(shot.effect, drop_height);
    }
    attacker_swings(scene);
    for (const Shot& shot : scene.shots) {
        launch(shot.effect, shot.aim, 6);
        // Falls 180 / 6 = 30 pixels a frame for 6 frames, so the effect touches the ground just as
        // its flight reaches the target. A change to the frames has to be made in both calls.
        rise(shot.effect, {.frames = -6, .step = drop_height / 6});
    }
    flight_lands(scene);
}

// Uses eight effect slots for a single target and looks only at the first shot, so it is chosen
// only when there is exactly one.
void closing_ring(const Scene& scene) {
    constexpr SpritePoint ring[] = {{0, -50}, {30, -30}, {50, 0},  {30, 30},
                                    {0, 50},  {-30, 30}, {-50, 0}, {-30, -30}};
    const SpritePoint center = scene.shots.front().aim;
    int effect = first_effect_slot;
    for (const SpritePoint offset : ring)
        place(effect++, {center.x + offset.x, center.y + offset.y}, scene.facing);
    attacker_swings(scene);
    // After the placing, effect is one past the last slot used, so this loop covers just the
    // sparks of the ring.
    for (int spark = first_effect_slot; spark < effect; ++spark)
        launch(spark, center, 4);
    flight_lands(scene);
}

// A wall of effects for a crowd, and a stream of them for one target.
void wave(const Scene& scene) {
    constexpr int row_height = 15;
    // An attack on all targets makes a wall even if only one target is left.
    const bool wall = scene.shots.size() > 1 || scene.attack.target_setting == TargetSetting::all;
    for (const int effect : effect_slots) {
        // In a wall the rows start at the top of the screen, 15 pixels apart, so the third effect
        // is at y = 30. A stream puts every effect at the height of its target.
        const int y = wall ? row_height * (effect - first_effect_slot) : scene.shots.front().aim.y;
        place(effect, {near_wing(scene), y}, scene.facing);
    }
    attacker_swings(scene);
    play_sound(scene);
    for (const int effect : effect_slots) {
        show(effect);
        // Each effect covers 24 * 16 = 384 pixels. The wait of one frame makes them start one
        // after another.
        glide(effect, {.frames = 24 * scene.forward(), .step = 16});
        wait(1);
    }
    wait(15);
    attacker_relaxes(scene);
    targets_react(scene);
    // Lets the last effects finish their glide, and the targets their recoil, before the effects
    // are hidden.
    wait_for_motion();
    effects_vanish_and_targets_recover(scene);
    wait(2);
}

// One effect visits the targets in turn, and each is hit, waits and recovers before the effect
// flies on. The blows therefore land one at a time, unlike in the other patterns.
void target_to_target(const Scene& scene) {
    constexpr int effect = first_effect_slot;
    attacker_swings(scene);
    place(effect, muzzle(scene), scene.facing);
    show(effect);
    play_sound(scene);
    for (const Shot& shot : scene.shots) {
        move_to(effect, shot.aim, in_frames(5));
        wait_for_motion();
        react(scene, shot.target);
        wait(3);
        recover(scene, shot.target);
        hide(weapon_sprite_slot);
    }
    move_to(effect, {far_wing(scene), middle_y}, in_frames(5));
    wait_for_motion();
    hide(effect);
}

// The effects stay at their target's height all the way. They come in from behind the attacker,
// strike on arrival and leave on the far side.
void fly_by(const Scene& scene) {
    for (const Shot& shot : scene.shots)
        place(shot.effect, {near_wing(scene), shot.aim.y}, scene.facing);
    attacker_swings(scene);
    for (const Shot& shot : scene.shots)
        launch(shot.effect, shot.aim, 8);
    play_sound(scene);
    // Half of the 8 frames of flight, so the attacker relaxes while the effects are still on their
    // way.
    wait(4);
    attacker_relaxes(scene);
    wait_for_motion();
    for (const Shot& shot : scene.shots) {
        react(scene, shot.target);
        move_to(shot.effect, {far_wing(scene), shot.aim.y}, {.x_frames = 5, .y_frames = 7});
    }
    wait_for_motion();
    effects_vanish_and_targets_recover(scene);
    wait(3);
}

// The blows are struck with no effect sprites, no recoil and no waits of its own.
void no_effect(const Scene& scene) {
    attacker_swings(scene);
    for (const Shot& shot : scene.shots)
        strike(scene, shot.target);
    hide(weapon_sprite_slot);
}

struct Choreography {
    void (*opening)(const Scene&) = nullptr; // once, before the first hit
    // Called without a test for null, so every choreography must set it.
    void (*each_hit)(const Scene&) = nullptr;
    bool targets_straighten = true; // at the end
};

// An opening serves patterns whose effects can start the next hit from where the last one left
// them. The flying patterns place theirs at each hit.
Choreography choreography_of(const Scene& scene) {
    switch (scene.attack.pattern) {
    case AttackPattern::on_target:
        return {.opening = place_over_targets, .each_hit = on_target};
    case AttackPattern::projectile:
        return {.each_hit = projectile};
    case AttackPattern::reverse_projectile:
        return {.each_hit = reverse_projectile};
    case AttackPattern::drop:
        return {.opening = place_high_over_targets, .each_hit = drop};
    case AttackPattern::ring:
        if (scene.shots.size() == 1)
            return {.each_hit = closing_ring};
        return {.opening = place_at_top_of_orbits, .each_hit = circle_each_target};
    case AttackPattern::wave:
        return {.each_hit = wave};
    case AttackPattern::scatter:
        return {.opening = place_over_targets, .each_hit = scatter};
    case AttackPattern::target_to_target:
        return {.each_hit = target_to_target, .targets_straighten = false};
    case AttackPattern::meteor:
        return {.each_hit = meteor};
    case AttackPattern::fly_by:
        return {.each_hit = fly_by};
    // A value without a case of its own also gets no_effect, with the sound played once as the
    // opening.
    case AttackPattern::none:
        break;
    }
    return {.opening = play_sound, .each_hit = no_effect, .targets_straighten = false};
}

} // namespace

// Relies on on_target being the lowest value and none the highest. A new pattern has to lie
// between them and needs its own case in choreography_of.
bool is_known_pattern(AttackPattern pattern) {
    return pattern >= AttackPattern::on_target && pattern <= AttackPattern::none;
}

// Only writes commands, which are played later, so the order of calls here is the order on the
// screen. With 0 hits the attacker still advances and retreats, and the opening still runs.
void write_attack_pattern(const Scene& scene) {
    const Choreography choreography = choreography_of(scene);
    attacker_advances(scene);
    if (choreography.opening)
        choreography.opening(scene);
    for (int hit = 0; hit < scene.hits; ++hit)
        choreography.each_hit(scene);
    attacker_retreats(scene);
    if (choreography.targets_straighten) {
        for (const Shot& shot : scene.shots)
            pose(shot.target, hero_pose::stand);
    }
    // Has to be the last command written, after the attacker's retreat and the targets' poses.
    end();
}
