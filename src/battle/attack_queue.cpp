/*
 * Chosen attacks wait in a list of reusable entries, where a null attack pointer marks a free one.
 * A new attack takes the first free entry, the battle clock counts its delay down, and once it is
 * due its entry is emptied and its contents move to the stage. Between those two moments, hits and
 * deaths may clear waiting entries or give them new targets.
 */
#include "battle/attack_queue.h"

#include "battle/battle_context.h"
#include "battle/target_rules.h"
#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "gamedata/general_data.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int queue_growth = 16;

bool may_hit_the_dead(const BattleContext& battle, const QueuedAttack& entry) {
    return can_target_dead(battle.combatants, entry.attacker, *entry.attack);
}

// Drops the due entries that have no target on the way.
std::optional<int> first_due_entry(std::vector<QueuedAttack>& queue) {
    // Position decides, not time spent waiting: an attack put into a freed entry 0 is served
    // before one that is already due in entry 5.
    for (int index = 0; index < size_of(queue); ++index) {
        QueuedAttack& entry = queue[index];
        if (!entry.attack || entry.delay > 0)
            continue;
        if (!entry.targets.empty())
            return index;
        entry = {};
    }
    return std::nullopt;
}

void put_on_stage(Stage& stage, QueuedAttack entry) {
    stage.attack = entry.attack;
    stage.actor = entry.attacker;
    stage.targets = std::move(entry.targets);
    stage.expenses = entry.expenses;
    stage.blocking = entry.blocking;
    // Composing and instead chains start afresh with each attack, so what the last one left here
    // must go.
    stage.composed = false;
    stage.replacements = 0;
}

} // namespace

void add_to_attack_queue(BattleContext& battle, QueuedAttack entry) {
    std::vector<QueuedAttack>& queue = battle.queue;
    // With no free entry the search ends at the old size, which is also the first new entry after
    // growth: with 16 entries taken, index 16 becomes valid once there are 32.
    const auto index = std::ranges::find(queue, nullptr, &QueuedAttack::attack) - queue.begin();
    if (!valid_index(queue, index))
        queue.resize(queue.size() + queue_growth);
    // The entry must carry an attack, since the pointer is followed here without a check.
    entry.delay = entry.attack->delay;
    queue[index] = std::move(entry);
}

bool stage_free_for_attack(const BattleContext& battle) {
    const bool held_by_caption = rule(Rule::attacks_wait_for_captions) && battle.caption.frames_left > 0;
    return !battle.stage.attack && !battle.victory.begun() && !held_by_caption;
}

void start_queued_attack(BattleContext& battle) {
    const std::optional<int> index = first_due_entry(battle.queue);
    if (!index)
        return;
    // Emptying the entry first means that an attack given up below is gone from the queue as well.
    QueuedAttack entry = std::exchange(battle.queue[*index], {});

    // A due entry has at least one target, so front() is valid. Only this first target is looked
    // at, and if it is dead the whole list is chosen again.
    if (!battle.combatants[entry.targets.front()].alive() && !may_hit_the_dead(battle, entry)) {
        debug("queued attack {} for {}{} in slot {} has dead target, {}", entry.attack->name,
              battle.combatants[entry.attacker].name, entry.attacker, *index,
              entry.no_retarget ? "and should not retarget, clearing." : "retargetting.");
        if (entry.no_retarget) {
            battle.stage.actor = nobody;
            return;
        }
        entry.targets = choose_auto_targets(battle.combatants, entry.attacker, *entry.attack);
    }
    put_on_stage(battle.stage, std::move(entry));
}

bool has_blocking_queued_attack(const BattleContext& battle, int attacker) {
    return std::ranges::any_of(battle.queue, [attacker](const QueuedAttack& entry) {
        return entry.attacker == attacker && entry.blocking && entry.delay > 0;
    });
}

void cancel_target_actions(BattleContext& battle, int target, const AttackDef& attack) {
    const bool cancels = attack.flags.cancels_target_action;
    if (cancels) {
        for (QueuedAttack& entry : battle.queue) {
            // Free entries have nobody as attacker, so for a real target slot the attack pointer
            // is read only in taken entries.
            if (entry.attacker == target && !entry.attack->flags.cannot_be_cancelled)
                entry = {};
        }
    }
    // A stunned hero loses the menu even if the attack itself cancels nothing.
    if (target == battle.menu.hero && (cancels || battle.combatants[target].stunned()))
        close_hero_menu(battle);
}

void drop_queued_attacks(BattleContext& battle, int attacker) {
    for (QueuedAttack& entry : battle.queue) {
        if (entry.attacker == attacker)
            entry = {};
    }
}

void retarget_queued_attacks(BattleContext& battle, int dead_slot) {
    for (QueuedAttack& entry : battle.queue) {
        if (!entry.attack)
            continue;
        // An attack that may hit the dead keeps the slot in its list.
        if (!may_hit_the_dead(battle, entry))
            std::erase(entry.targets, dead_slot);
        if (!entry.targets.empty())
            continue;
        if (entry.no_retarget) {
            debug("queued {} for {} - last targ died and should not retarget", entry.attack->name,
                  battle.combatants[entry.attacker].name);
            entry = {};
        } else {
            entry.targets = choose_auto_targets(battle.combatants, entry.attacker, *entry.attack);
        }
    }
}
