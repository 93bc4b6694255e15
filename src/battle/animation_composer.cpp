// From a chosen attack to its animation.
#include "battle/animation_scene.h"
#include "battle/attack_animation.h"
#include "battle/attack_chains.h"
#include "battle/attack_costs.h"
#include "battle/battle_context.h"
#include "battle/damage.h"
#include "battle/target_rules.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "world/inventory.h"

namespace {

// Every hit is written down beforehand, and a script can give a hero any number of extra ones.
constexpr int max_hits = 9999;

// Longer than any attack, whose end takes the caption away.
constexpr int lasting_caption_frames = 16383;

// An attack that uses no item has no inventory slot here, and so it can't fail this test.
bool item_is_gone(const Expenses& expenses) {
    return expenses.inventory_slot && !inventory[*expenses.inventory_slot].used;
}

void drop_hidden_targets(BattleContext& battle) {
    Stage& stage = battle.stage;
    if (!can_target_dead(battle.combatants, stage.actor, *stage.attack))
        std::erase_if(stage.targets, [&](int target) { return !battle.sprite(target).visible; });
}

// Costs are tested here only if the attack asks for it. At least one target is required because
// some patterns read the first shot without a test.
bool can_go_ahead(const BattleContext& battle) {
    const Stage& stage = battle.stage;
    const AttackDef& attack = *stage.attack;
    if (attack.flags.test_cost_at_start &&
        !can_afford_attack(attack, stage.actor, battle.combatants[stage.actor].vitals))
        return false;
    return !stage.targets.empty() && is_known_pattern(attack.pattern);
}

void load_props(BattleContext& battle) {
    const AttackDef& attack = *battle.stage.attack;
    BattleSprite effect{.cycle = attack.effect_cycle};
    effect.load(sprite_type::attack, attack.effect);
    // Every effect slot gets the same picture, not just one per target, since a ring or a wave
    // uses more slots than it has targets.
    battle.effects.fill(effect);
    if (is_party_slot(battle.stage.actor))
        battle.weapon.load(sprite_type::weapon, hero_states[battle.stage.actor].wep);
}

// With 1 hit, extra_hits at 2 and a fraction of 0.9, 0.9 * 3 = 2.7 is floored to 2, which makes 3
// hits. The sum is held in 64 bits and clamped afterwards; a result of 0 is allowed.
int roll_hits(const AttackDef& attack, const Vitals& attacker) {
    std::int64_t hits = attack.hits;
    if (!attack.flags.exact_hits)
        hits += floor_to_int(random_fraction() * (attacker.cur[Stat::extra_hits] + 1.0));
    return static_cast<int>(clamp_int64(hits, 0, max_hits));
}

// The effect's lower edge lies just below the target's, so that it is drawn in front.
SpritePoint aim_point(const Scene& scene, int target) {
    constexpr int height_above_feet = 48;
    constexpr int hero_step = 20;
    // Positions are read before the animation plays, so a hero who targets itself still stands at
    // its old place. At x = 240 the aim is 220, where the step forward will have taken it.
    const bool has_stepped_forward = target == scene.attacker && scene.by_hero() &&
                                     scene.attack.attacker_animation != AttackerAnimation::standing_cast;
    const BattleSprite& sprite = scene.battle.sprite(target);
    return {sprite.x - (has_stepped_forward ? hero_step : 0), sprite.bottom() - height_above_feet};
}

Scene scene_on_stage(const BattleContext& battle) {
    const Stage& stage = battle.stage;
    const AttackDef& attack = *stage.attack;
    const bool mirrored = is_foe_slot(stage.actor) && !attack.flags.unflipped_effect;
    Scene scene{.battle = battle,
                .attack = attack,
                .attacker = stage.actor,
                .facing = mirrored ? Facing::mirrored : Facing::as_drawn,
                .hits = roll_hits(attack, battle.combatants[stage.actor].vitals)};
    int effect = first_effect_slot;
    // The shots are added after the other fields are set, because aim_point reads the attacker and
    // the attack from the scene. Effect slots are given out in the order of the targets.
    for (const int target : stage.targets)
        scene.shots.push_back({.target = target, .effect = effect++, .aim = aim_point(scene, target)});
    return scene;
}

void show_caption(BattleContext& battle, const AttackDef& attack) {
    // A negative time means no caption at all, whatever the text.
    if (attack.caption.empty() || attack.caption_time < 0)
        return;
    const bool lasts = attack.caption_time == caption_time::until_attack_ends;
    set_battle_caption(battle, attack.caption, lasts ? lasting_caption_frames : attack.caption_time,
                       attack.caption_delay);
}

} // namespace

// Turns the attack on the stage into queued animation commands. If the item is gone or the attack
// can't go ahead, stage.attack becomes null and nothing is written.
void compose_attack_animation(BattleContext& battle) {
    Stage& stage = battle.stage;
    if (item_is_gone(stage.expenses)) {
        stage.attack = nullptr;
        return;
    }
    // This comes before the targets and costs are judged, so those tests apply to the attack that
    // the chains leave on the stage.
    if (!follow_instead_chains(battle))
        return;
    drop_hidden_targets(battle);
    if (!can_go_ahead(battle)) {
        stage.attack = nullptr;
        return;
    }

    load_props(battle);
    // Forgotten only once the attack is sure to go ahead, so an attack dropped above leaves the
    // memory as it was.
    battle.combatants[stage.actor].memory.aimed_at.reset();
    write_attack_pattern(scene_on_stage(battle));
    // The pattern writes its commands in the order of play, but a stack gives back the last one
    // first, so they are turned round.
    reverse_anim_commands(battle.stack_depth);
    show_caption(battle, *stage.attack);

    stage.non_elemental = is_non_elemental(*stage.attack);
    // Composing only tests the costs, so they are still due when the animation starts.
    stage.costs_paid = false;
    stage.composed = true;
}
