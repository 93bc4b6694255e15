// Plays the words of an attack's animation.
#include "battle/animation_words.h"
#include "battle/attack_animation.h"
#include "battle/attack_chains.h"
#include "battle/attack_effects.h"
#include "battle/battle_context.h"
#include "battle/deaths.h"
#include "battle/sprite_motion.h"
#include "foundation/numbers.h"
#include "foundation/value_stacks.h"
#include "graphics/audio/audio.h"

namespace {

// Relies on reverse_anim_commands having turned the words over, so that operands pop in the order
// of writing. Names and count must match what the anim function pushed: one pop too few would
// leave an operand to be read as the next word.
template <int count>
std::array<int, count> operands() {
    std::array<int, count> values{};
    for (int& value : values)
        value = stack_pop16();
    return values;
}

// Steps are whole pixels, so a move may end a little off its mark.
void cover(Motion& motion, int distance, int frames) {
    // With 0 frames the axis keeps whatever motion it already has. A distance of 100 in 7 frames
    // gives 14.29, so the step is 14 and seven steps cover 98.
    if (frames != 0)
        motion = {.frames = frames, .step = round_to_int(static_cast<double>(distance) / frames)};
}

// The operands minus the origin are the distance to cover. From x 50 to x 90 in 8 frames, move_to
// covers 40 with a step of 5; move_by passes an origin of 0, so its operands are distances
// already.
void start_move(BattleSprite& sprite, SpritePoint origin) {
    const auto [x, y, x_frames, y_frames] = operands<4>();
    cover(sprite.x_motion, x - origin.x, x_frames);
    cover(sprite.y_motion, y - origin.y, y_frames);
}

// Unlike a move, this replaces the motion on both axes, even where the frame count is 0.
void start_glide(BattleSprite& sprite) {
    const auto [x_frames, y_frames, x_step, y_step] = operands<4>();
    sprite.x_motion = {.frames = x_frames, .step = x_step};
    sprite.y_motion = {.frames = y_frames, .step = y_step};
}

void start_rise(BattleSprite& sprite) {
    const auto [frames, step] = operands<2>();
    sprite.z_motion = {.frames = frames, .step = step};
}

void place(BattleSprite& sprite) {
    const auto [x, y, mirrored] = operands<3>();
    sprite.x = x;
    sprite.y = y;
    sprite.flipped = mirrored != 0;
}

// Brings the same edge of both sprites together and touches one axis only. With a reference at x
// 100 that is 50 wide, a sprite 20 wide aligned right with offset 0 goes to x 130, and both end at
// 150.
void align_edge(BattleSprite& sprite, const BattleSprite& reference, Edge edge, int offset) {
    switch (edge) {
    case Edge::top:
        sprite.y = reference.y + offset;
        break;
    case Edge::right:
        sprite.x = reference.x + reference.w - sprite.w + offset;
        break;
    case Edge::bottom:
        sprite.y = reference.bottom() - sprite.h + offset;
        break;
    case Edge::left:
        sprite.x = reference.x + offset;
        break;
    }
}

void align(BattleSprite& sprite, const BattleSprite& reference) {
    const auto [edge, offset] = operands<2>();
    align_edge(sprite, reference, static_cast<Edge>(edge), offset);
}

void attach(BattleSprite& sprite, const BattleSprite& reference) {
    const auto [right, bottom, x_offset, y_offset] = operands<4>();
    align_edge(sprite, reference, right ? Edge::right : Edge::left, x_offset);
    align_edge(sprite, reference, bottom ? Edge::bottom : Edge::top, y_offset);
}

void center_on(BattleSprite& sprite, const BattleSprite& reference) {
    const auto [x_offset, y_offset] = operands<2>();
    // Dividing by 2.0 keeps the half pixel of an odd difference in width, so rounding happens
    // once, after the offset is added.
    sprite.x = round_to_int(reference.x + (reference.w - sprite.w) / 2.0 + x_offset);
    sprite.y = round_to_int(reference.y + (reference.h - sprite.h) / 2.0 + y_offset);
}

// The words whose first operand is a slot.
void play_sprite_word(BattleContext& battle, AnimationWord word) {
    const int slot = stack_pop16();
    BattleSprite& sprite = battle.sprite(slot);
    switch (word) {
    case AnimationWord::glide:
        return start_glide(sprite);
    case AnimationWord::rise:
        return start_rise(sprite);
    case AnimationWord::move_to:
        return start_move(sprite, {sprite.x, sprite.y});
    case AnimationWord::move_by:
        return start_move(sprite, {0, 0});
    case AnimationWord::place:
        return place(sprite);
    case AnimationWord::align:
        // The reference pops as an argument, before align runs and takes the edge and offset.
        return align(sprite, battle.sprite(stack_pop16()));
    case AnimationWord::center_on:
        return center_on(sprite, battle.sprite(stack_pop16()));
    case AnimationWord::attach:
        return attach(sprite, battle.sprite(stack_pop16()));
    case AnimationWord::show:
    case AnimationWord::hide:
        sprite.visible = word == AnimationWord::show;
        return;
    case AnimationWord::face:
        sprite.flipped = stack_pop16() != 0;
        return;
    case AnimationWord::lift:
        sprite.z = stack_pop16();
        return;
    case AnimationWord::pose:
        sprite.frame = stack_pop16();
        sprite.walking = false;
        return;
    case AnimationWord::toggle_walking:
        sprite.frame = hero_pose::stand;
        // Slots outside the party end up not walking, whatever they did before.
        sprite.walking = is_party_slot(slot) && !sprite.walking;
        return;
    default:
        return;
    }
}

void send_everybody_home(BattleContext& battle) {
    for (const int slot : hero_slots)
        set_weak_pose(battle, slot);
    for (Combatant& combatant : battle.combatants) {
        if (!combatant.fleeing)
            combatant.sprite.go_home();
    }
}

void store_enemy_positions(BattleContext& battle) {
    constexpr int enemies_stored = 4;
    for (int slot = first_foe_slot; slot < first_foe_slot + enemies_stored; ++slot) {
        battle.formation_slot(slot).x = battle.sprite(slot).x;
        battle.formation_slot(slot).y = battle.sprite(slot).y;
    }
}

// False when the attack is over.
bool play_word(BattleContext& battle) {
    switch (const auto word = static_cast<AnimationWord>(stack_pop16())) {
    case AnimationWord::end:
        send_everybody_home(battle);
        return false;
    case AnimationWord::store_positions:
        store_enemy_positions(battle);
        return false;
    case AnimationWord::inflict: {
        const auto [target, other_targets] = operands<2>();
        apply_attack_to_target(battle, target, other_targets);
        // When no hero is left alive the attack ends in mid-animation, without the end word.
        return count_living_heroes_in_battle(battle.combatants) > 0;
    }
    case AnimationWord::wait:
        battle.stage.wait_frames = stack_pop16();
        break;
    case AnimationWord::wait_for_motion:
        battle.stage.waits_for_motion = true;
        break;
    case AnimationWord::sound:
        effect_play(stack_pop16());
        break;
    case AnimationWord::nothing:
    case AnimationWord::spare:
        break;
    default:
        play_sprite_word(battle, word);
    }
    return true;
}

void finish_attack_animation(BattleContext& battle) {
    // Taken before the stage is emptied, because the outcome check and both chains still need the
    // attack.
    const AttackDef& attack = *battle.stage.attack;
    battle.stage.attack = nullptr;
    if (attack.caption_time == caption_time::until_attack_ends)
        battle.caption = {};
    check_battle_outcome(battle, &attack);
    // Clears what an early end has left over, so that it does not mix with the words of a chained
    // attack.
    discard_anim_commands(battle.stack_depth);
    // The else chain gets its turn only when the first was not followed; a first chain that was
    // merely queued counts as followed.
    if (!follow_attack_chain(battle, attack.chain, attack))
        follow_attack_chain(battle, attack.else_chain, attack);
}

} // namespace

void step_attack_animation(BattleContext& battle) {
    Stage& stage = battle.stage;
    // Both waits are brought up to date before any word is played. A wait of 3 counts down to 2, 1
    // and 0 over the next three calls.
    stage.wait_frames = max_int(stage.wait_frames - 1, 0);
    stage.waits_for_motion = stage.waits_for_motion && any_sprite_moving(battle);
    while (!stage.waiting()) {
        if (!play_word(battle)) {
            // A chain may have put another attack on the stage whose words are not written yet, so
            // playing must stop here.
            finish_attack_animation(battle);
            return;
        }
    }
}
