/*
 * Carries out one hit of the attack on the stage and everything that follows from it.
 * apply_attack_to_target runs once per target: it deals the hit, applies its effects and tag
 * rules, settles whether the target stands or falls, spawns enemies, queues a counter and takes
 * the price. The price is taken on the first hit only, which the stage remembers through
 * costs_paid and its emptied expenses. What is noted about the last hit and the targets outlives
 * the call, and the attack chains read part of it.
 */
#include "battle/attack_effects.h"

#include "battle/attack_costs.h"
#include "battle/attack_queue.h"
#include "battle/battle_context.h"
#include "battle/damage.h"
#include "battle/deaths.h"
#include "battle/enemy_spawning.h"
#include "battle/escape.h"
#include "battle/hero_menus.h"
#include "battle/spoils.h"
#include "battle/target_rules.h"
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "world/inventory.h"
#include "world/tags.h"

#include <cstdlib>
#include <utility>

namespace {

// In the master palette.
constexpr int drain_color = 12;

// The sign carries the wanted state. Condition -7 with tag 9 turns tag 9 on if tag 7 is off; with
// tag -9 it turns tag 9 off instead. Condition 0 asks for nothing.
void apply_attack_tag_rule(const AttackTagRule& rule, AttackEvent event) {
    if (rule.event == event &&
        (rule.condition == 0 || tag_is_set(std::abs(rule.condition)) == (rule.condition > 0)))
        set_tag(std::abs(rule.tag), rule.tag >= 0);
}

void apply_tag_rules(const AttackDef& attack, AttackEvent event) {
    for (const AttackTagRule& rule : attack.tag_rules)
        apply_attack_tag_rule(rule, event);
}

// The hit

void remember_target(Combatants& combatants, int attacker, int target, const AttackDef& attack) {
    TargetMemory& memory = combatants[attacker].memory;
    memory.aimed_at.set(target);
    if (attack.flags.store_target) {
        memory.stored.set(target);
        memory.stored_may_be_dead = can_target_dead(combatants, attacker, attack);
    }
    // Comes after storing, so an attack with both flags leaves no stored target.
    if (attack.flags.forget_stored_targets) {
        memory.stored.reset();
        memory.stored_may_be_dead = false;
    }
}

// A change below 0 is harm and one above 0 is healing; 0 leaves the memory as it was.
void remember_attacker(TargetMemory& memory, int attacker, int change) {
    if (change < 0) {
        memory.attackers.set(attacker);
        memory.last_attacker = attacker;
    } else if (change > 0) {
        memory.healers.set(attacker);
        memory.last_healer = attacker;
    }
}

std::string text_for_target(const HitResult& result, const AttackDef& attack) {
    if (result.kind != HitKind::hit)
        return global_text(result.kind == HitKind::miss ? Text::miss : Text::fail);
    // The name follows the damage after a space, or stands alone when the damage is hidden or
    // there is none.
    std::string text = result.damage && !attack.flags.hide_damage ? damage_text(*result.damage) : "";
    if (attack.flags.show_name)
        text += (text.empty() ? "" : " ") + attack.name;
    return text;
}

void show_result(Combatant& attacker, Combatant& target, const HitResult& result, const AttackDef& attack) {
    const AttackFlags& flags = attack.flags;
    if (result.damage && flags.drain && !flags.show_only && !flags.hide_damage) {
        // Widened before the sign is turned, because the lowest 32-bit number has no positive
        // counterpart.
        show_harm_text(attacker, damage_text(-std::int64_t{*result.damage}));
        attacker.harm.color = drain_color;
    }
    // An attack without a damage class shows nothing on the target, not even a miss, unless it
    // shows its name.
    if (attack.damage_class != DamageClass::none || flags.show_name)
        show_harm_text(target, text_for_target(result, attack));
}

HitResult resolve_attack_hit(Combatants& combatants, int attacker_slot, int target_slot,
                             const AttackDef& attack, int other_targets) {
    Combatant& attacker = combatants[attacker_slot];
    Combatant& target = combatants[target_slot];
    remember_target(combatants, attacker_slot, target_slot, attack);
    const HitResult result = deal_hit(attacker.vitals, target.vitals, attack, other_targets);
    // Holds the latest hit only. After three targets, the third decides whether a chain with
    // chain_only_after_hit may follow.
    attacker.last_attack_hit = result.kind == HitKind::hit;
    remember_attacker(target.memory, attacker_slot, result.change);
    show_result(attacker, target, result, attack);
    return result;
}

void erase_rewards(EnemyDef& enemy) {
    enemy.gold = 0;
    enemy.experience = 0;
    enemy.drop = {};
}

void apply_effects_of_hit(BattleContext& battle, int target, const AttackDef& attack) {
    // The transformation comes first, so that the steps below deal with what the target has
    // become.
    if (attack.transform_enemy_plus_one > 0 && is_foe_slot(target))
        changefoe(battle, target, attack.transform_enemy_plus_one, attack.transform_hp_rule,
                  attack.transform_stats_rule);
    cancel_target_actions(battle, target, attack);
    if (attack.flags.erase_rewards)
        erase_rewards(battle.combatants[target].enemy);
    if (attack.flags.party_runs_away)
        make_party_run(battle);

    apply_tag_rules(attack, AttackEvent::hit);
    if (!battle.combatants[target].alive())
        apply_tag_rules(attack, AttackEvent::kill);

    // Only a hero can steal, and only from an enemy. The usable items are marked again when the
    // theft succeeds while a hero's menu is open.
    const bool steals = attack.flags.steal && is_party_slot(battle.stage.actor) && is_foe_slot(target);
    if (steals && steal_from_target(battle, target) && battle.menu.hero != nobody)
        mark_usable_battle_items(battle);
}

// The target's answer

void stand_up_or_fall(BattleContext& battle, int slot) {
    Combatant& combatant = battle.combatants[slot];
    if (!combatant.alive()) {
        begin_death_fade(battle, slot);
        return;
    }
    // Also serves a target that the hit has revived: it is seen again, and neither fades nor
    // flees.
    combatant.sprite.visible = true;
    combatant.dying = 0;
    combatant.fleeing = false;
}

// An attack + 1, or 0. The counter to an element answers even a miss.
int counter_to(const EnemyDef& enemy, const AttackDef& attack, const HitResult& result) {
    // The first element with a counter wins: if the attack has elements 2 and 5 and both are
    // countered, the counter to 2 is returned. Stat counters are reached only when no element
    // answers, and need damage above 0.
    for (int element = 0; element < element_count(); ++element) {
        if (attack.elements[element] && enemy.elemental_counters[element] > 0)
            return enemy.elemental_counters[element];
    }
    return result.damage.value_or(0) > 0 && result.stat < stat_count ? enemy.stat_counters[result.stat] : 0;
}

void queue_elemental_counter(BattleContext& battle, int target, const AttackDef& attack,
                             const HitResult& result) {
    const AttackDef* counter =
        battle_attack(battle, counter_to(battle.combatants[target].enemy, attack, result));
    // Null when there is no counter. Otherwise the target becomes the attacker, and its targets
    // are chosen now, not when the queue reaches it.
    if (counter)
        add_to_attack_queue(battle, {.attack = counter,
                                     .attacker = target,
                                     .targets = choose_auto_targets(battle.combatants, target, *counter)});
}

// The price

void spend(int& stat, int cost) {
    // A stat of 5 with cost 8 ends at 0, not -3, while cost -5 raises it to 10. The sum is done in
    // 64 bits and then brought back into range.
    stat = saturate_to_int32(max_int64(std::int64_t{stat} - cost, 0));
}

void pay_item_cost(const AttackItemCost& cost) {
    if (cost.item_plus_one <= 0)
        return;
    // A negative count is a gain: -2 adds two of the item.
    if (cost.count < 0)
        add_inventory_items(cost.item_plus_one, -cost.count);
    else
        delete_inventory_items(cost.item_plus_one, cost.count);
    set_item_tags();
}

void pay_costs(Combatant& attacker, const AttackDef& attack) {
    BattleStats& stats = attacker.vitals.cur;
    spend(stats[Stat::mp], focus_adjusted_cost(attack.mp_cost, stats[Stat::focus]));
    if (attack.hp_cost != 0) {
        spend(stats[Stat::hp], attack.hp_cost);
        show_harm_text(attacker, std::to_string(attack.hp_cost));
    }
    if (attack.money_cost != 0) {
        add_gold(-attack.money_cost);
        // A negative cost pays the party: -50 adds 50 and shows "50$+", while 50 shows "50$".
        show_harm_text(attacker,
                       std::to_string(std::abs(attack.money_cost)) + (attack.money_cost < 0 ? "$+" : "$"));
    }
    for (const AttackItemCost& cost : attack.item_costs)
        pay_item_cost(cost);
}

void pay_expenses(BattleContext& battle, const Expenses& expenses) {
    if (expenses.spell_level)
        spend(level_mp[battle.stage.actor][*expenses.spell_level], 1);
    // The item tags and the slot's mark as usable change only if consume_inventory_slot reports
    // true.
    if (expenses.inventory_slot && consume_inventory_slot(*expenses.inventory_slot)) {
        battle.menu.usable_items.reset(*expenses.inventory_slot);
        set_item_tags();
    }
}

} // namespace

void apply_attack_to_target(BattleContext& battle, int target, int other_targets) {
    Stage& stage = battle.stage;
    const AttackDef& attack = *stage.attack;
    Combatant& attacker = battle.combatants[stage.actor];
    // Kept for the comparison at the end, since both the hit and the price can change whether the
    // attacker is alive.
    const bool attacker_lived = attacker.alive();

    // Runs for each target, before it is known whether the attack hits.
    apply_tag_rules(attack, AttackEvent::use);
    const HitResult result =
        resolve_attack_hit(battle.combatants, stage.actor, target, attack, other_targets);
    if (result.kind == HitKind::hit)
        apply_effects_of_hit(battle, target, attack);
    else
        apply_tag_rules(attack, AttackEvent::miss);

    stand_up_or_fall(battle, target);
    if (is_foe_slot(target) && !attack.flags.no_spawn_on_hit)
        spawn_enemies_on_hit(battle, target, attack);
    queue_elemental_counter(battle, target, attack, result);

    // The exchange marks the costs as paid while asking, so a second target costs nothing more. A
    // miss pays as well.
    if (!std::exchange(stage.costs_paid, true))
        pay_costs(attacker, attack);
    pay_expenses(battle, std::exchange(stage.expenses, {}));
    // Has to follow the payment, because an HP cost can be what brings the attacker down.
    if (attacker.alive() != attacker_lived)
        stand_up_or_fall(battle, stage.actor);
}
