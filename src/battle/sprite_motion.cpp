/*
 * Moves the battle's sprites on by one frame: hero poses first, then motions, effects and the
 * dying. The dying come last so that a fallen hero's pose replaces whatever was set for it earlier
 * in the same frame. Motions and any_sprite_moving cover the same slots, those below the weapon's
 * sprite.
 */
#include "battle/sprite_motion.h"

#include "battle/battle_context.h"
#include "foundation/numbers.h"
#include "foundation/random.h"

#include <span>

namespace {

void pose_hero(BattleContext& battle, int slot) {
    BattleSprite& sprite = battle.sprite(slot);
    if (sprite.walking)
        sprite.frame ^= battle.flash;
    // The acting hero is left out, so that kneeling does not overwrite the pose of its action.
    if (slot != battle.stage.actor)
        set_weak_pose(battle, slot);
    if (battle.victory.begun() && battle.combatants[slot].alive() && battle.flash == 0)
        sprite.frame = sprite.frame == hero_pose::stand ? hero_pose::cheer : hero_pose::stand;
}

// The sign of `frames` is the direction and its size the time left. With -3 frames and a step of 4
// the position falls by 12 over three calls, and at 0 it rests.
void advance(int& position, Motion& motion) {
    const int direction = sign_of(motion.frames);
    position += direction * motion.step;
    motion.frames -= direction;
}

// Empty for the random cycle.
std::span<const int> frames_of(EffectCycle cycle) {
    static constexpr int forward[] = {0, 0, 1, 1, 2, 2};
    static constexpr int backward[] = {2, 2, 1, 1, 0, 0};
    static constexpr int back_and_forth[] = {0, 0, 1, 1, 2, 2, 1, 1, 0, 0};
    switch (cycle) {
    case EffectCycle::backward:
        return backward;
    case EffectCycle::back_and_forth:
        return back_and_forth;
    case EffectCycle::random:
        return {};
    default:
        return forward;
    }
}

// A cycle starts over one entry early, so its last entry never shows.
void animate_effect(BattleSprite& effect) {
    const std::span<const int> frames = frames_of(effect.cycle);
    if (frames.empty()) {
        effect.frame = random_below(sprite_types[sprite_type::attack].frames);
        return;
    }
    // With six entries the position runs 1, 2, 3, 4, 0, which shows frames 0, 1, 1, 2, 0. A list
    // therefore needs at least two entries, or the remainder would be taken by zero.
    effect.cycle_position = (effect.cycle_position + 1) % (size_of(frames) - 1);
    effect.frame = frames[effect.cycle_position];
}

// A hero's count is not run down here, so it is put in the down pose again each frame. An enemy
// counts down and is hidden at 0.
void continue_dying(Combatant& combatant, int slot) {
    if (is_party_slot(slot)) {
        combatant.sprite.frame = hero_pose::down;
        return;
    }
    if (combatant.fleeing) {
        combatant.sprite.x -= fleeing_enemy_step;
        combatant.sprite.flipped = true;
    }
    if (--combatant.dying == 0)
        combatant.sprite.visible = false;
}

} // namespace

void move_battle_sprites(BattleContext& battle) {
    for (const int slot : hero_slots)
        pose_hero(battle, slot);
    for (int slot = 0; slot < weapon_sprite_slot; ++slot) {
        BattleSprite& sprite = battle.sprite(slot);
        advance(sprite.x, sprite.x_motion);
        advance(sprite.y, sprite.y_motion);
        advance(sprite.z, sprite.z_motion);
    }
    for (BattleSprite& effect : battle.effects) {
        if (effect.visible)
            animate_effect(effect);
    }
    for (const int slot : combatant_slots) {
        if (battle.combatants[slot].dying > 0)
            continue_dying(battle.combatants[slot], slot);
    }
}

bool any_sprite_moving(const BattleContext& battle) {
    for (int slot = 0; slot < weapon_sprite_slot; ++slot) {
        if (battle.sprite(slot).moving())
            return true;
    }
    return false;
}

// Only sets the kneeling pose and never takes it back; standing up again is left to whatever sets
// the frame next.
void set_weak_pose(BattleContext& battle, int hero) {
    if (battle.combatants[hero].vitals.weak() && !battle.victory.begun())
        battle.sprite(hero).frame = hero_pose::weak;
}
