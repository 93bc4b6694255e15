/*
 * Decides whether one attack leads to another, and swaps an attack for its replacement before it
 * is composed. Both go through follow_attack_chain, which tests the attacker and the chain, then
 * either puts the next attack on the stage or queues it and leaves the stage empty. A true result
 * therefore does not promise an attack on the stage; follow_instead_chains looks at stage.attack
 * to tell the two apart. Actor, targets, expenses and blocking are carried from one attack to the
 * next in the stage.
 */
#include "battle/attack_chains.h"

#include "battle/attack_queue.h"
#include "battle/battle_context.h"
#include "battle/target_rules.h"
#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "world/tags.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int max_replacements = 100;

bool lists(const auto& attacks, int attack_plus_one) {
    return std::ranges::find(attacks, attack_plus_one) != attacks.end();
}

bool knows_attack(const BattleContext& battle, int slot, int attack_plus_one) {
    if (is_foe_slot(slot)) {
        const EnemyDef& enemy = battle.combatants[slot].enemy;
        return lists(enemy.regular_attacks, attack_plus_one) ||
               lists(enemy.desperation_attacks, attack_plus_one) ||
               lists(enemy.alone_attacks, attack_plus_one);
    }
    return std::ranges::any_of(battle.heroes[slot].commands, [=](const MenuCommand& command) {
        // A command with a spell list is judged by that list alone. Otherwise its own attack
        // counts, whose id is one less than the number in the chain: 6 matches id 5.
        if (command.spell_list)
            return lists(spell_lists[slot][*command.spell_list], attack_plus_one);
        return command.attack && command.attack->id == attack_plus_one - 1;
    });
}

bool tags_hold(int first, int second) {
    // Tag numbers may be negative, so their size is what gets checked. One invalid tag makes the
    // whole condition fail.
    if (std::abs(first) >= tag_count || std::abs(second) >= tag_count) {
        debug("chain: invalid tag check {} {}", first, second);
        return false;
    }
    return check_tag_condition(first, true) && check_tag_condition(second, true);
}

// Above 0 when the stat is above the chain's bound, below 0 when it is below; 0 for a stat that is none.
std::int64_t excess_over_bound(const AttackChain& chain, const Vitals& attacker) {
    const int stat = chain.value1;
    if (!in_range_int(stat, 0, battle_stat_count - 1))
        return 0;
    const std::int64_t value = attacker.cur[stat];
    if (chain.mode == ChainMode::stat_above || chain.mode == ChainMode::stat_below)
        return value - chain.value2;
    // Multiplying instead of dividing loses no fraction, and 64 bits hold the product. With 30 of
    // 120 and a bound of 25 percent this is 3000 - 3000 = 0, neither above nor below; with 29 it
    // is -100, so below.
    return value * 100 - std::int64_t{attacker.max[stat]} * chain.value2;
}

bool check_attack_chain(const BattleContext& battle, const AttackChain& chain, int attacker) {
    if (random_below(100) >= chain.chance)
        return false;
    if (chain.must_know && !knows_attack(battle, attacker, chain.attack_plus_one))
        return false;
    return chain_condition_holds(chain, battle.combatants[attacker].vitals);
}

bool keeps_targets(const AttackDef& attack, const AttackDef& next) {
    // A random next attack picks anew even if this one was random too.
    return next.target_class == attack.target_class && next.target_setting == attack.target_setting &&
           next.target_setting != TargetSetting::random && next.preference <= TargetPreference::by_default;
}

} // namespace

bool chain_condition_holds(const AttackChain& chain, const Vitals& attacker) {
    switch (chain.mode) {
    case ChainMode::always:
        return true;
    case ChainMode::tags:
        return tags_hold(chain.value1, chain.value2);
    case ChainMode::stat_above:
    case ChainMode::stat_above_percent:
        return excess_over_bound(chain, attacker) > 0;
    case ChainMode::stat_below:
    case ChainMode::stat_below_percent:
        return excess_over_bound(chain, attacker) < 0;
    }
    debug("attack chain mode {} unsupported", static_cast<int>(chain.mode));
    return false;
}

bool follow_attack_chain(BattleContext& battle, const AttackChain& chain, const AttackDef& attack) {
    Stage& stage = battle.stage;
    const Combatant& attacker = battle.combatants[stage.actor];
    // A missing chain or a dead attacker is ruled out before the chance is rolled.
    if (chain.attack_plus_one <= 0 || !attacker.alive() ||
        (attack.flags.chain_only_after_hit && !attacker.last_attack_hit) ||
        !check_attack_chain(battle, chain, stage.actor))
        return false;

    const AttackDef& next = *battle_attack(battle, chain.attack_plus_one);
    stage.composed = false;
    // Blocking can only be lost along a chain: once it is false, no later attack brings it back.
    stage.blocking = stage.blocking && !chain.no_block && !next.flags.non_blocking;

    // An attack that needs new targets waits its own delay, whatever the chain says.
    const bool same_targets = keeps_targets(attack, next);
    // With the same targets, a next attack with delay 30 still starts at once if the chain has
    // no_delay. With new targets it is queued even if its delay is 0.
    if (same_targets && (next.delay <= 0 || chain.no_delay)) {
        stage.attack = &next;
        return true;
    }
    if (!same_targets)
        stage.targets = choose_auto_targets(battle.combatants, stage.actor, next);
    stage.attack = nullptr;
    // Expenses that no hit has paid yet travel with the queued attack.
    add_to_attack_queue(battle, {.attack = &next,
                                 .attacker = stage.actor,
                                 .targets = stage.targets,
                                 .expenses = stage.expenses,
                                 .blocking = stage.blocking,
                                 .no_retarget = chain.no_retarget});
    return true;
}

bool follow_instead_chains(BattleContext& battle) {
    Stage& stage = battle.stage;
    while (follow_attack_chain(battle, stage.attack->instead_chain, *stage.attack)) {
        // Two attacks that replace each other without fail are swapped 100 times; the next swap
        // empties the stage. A queued replacement leaves no attack here and is not counted.
        if (stage.attack && ++stage.replacements > max_replacements) {
            debug("Endless instead-chain loop detected for {}", stage.attack->name);
            stage.attack = nullptr;
        }
        if (!stage.attack || has_blocking_queued_attack(battle, stage.actor))
            return false;
    }
    stage.replacements = 0;
    return true;
}
