/*
 * Picks an attack for the enemy whose turn it is and queues it. pick_enemy_attack takes the slot
 * out of the battle, may call in company for a lone enemy, chooses a list and draws from it at
 * random. try_attack then checks the cost, queues the attack and reports whether the turn is
 * settled; the turn is spent only if it is.
 */
#include "battle/enemy_choice.h"

#include "battle/attack_costs.h"
#include "battle/attack_queue.h"
#include "battle/battle_context.h"
#include "battle/enemy_spawning.h"
#include "battle/target_rules.h"
#include "foundation/numbers.h"
#include "foundation/random.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int tries_per_frame = 100;

int count_ai_list(const EnemyAttackList& list) {
    return static_cast<int>(std::ranges::count_if(list, [](int entry) { return entry > 0; }));
}

// True when that settles the enemy's turn.
bool try_attack(BattleContext& battle, int slot, const AttackDef& attack) {
    const Combatant& enemy = battle.combatants[slot];
    // An attack that is too dear normally lets the caller draw again. An enemy flagged to give up
    // its turn settles it with nothing queued, but only when MP is what it lacks.
    if (!can_afford_attack(attack, slot, enemy.vitals))
        return enemy.enemy.flags.gives_up_turn_without_mp && enemy.vitals.cur[Stat::mp] < attack.mp_cost;
    add_to_attack_queue(battle, {.attack = &attack,
                                 .attacker = slot,
                                 .targets = choose_auto_targets(battle.combatants, slot, attack),
                                 .blocking = !attack.flags.non_blocking});
    return true;
}

} // namespace

int count_living_enemies(const Combatants& combatants, Company company) {
    return static_cast<int>(std::ranges::count_if(foe_slots, [&](int slot) {
        const Combatant& enemy = combatants[slot];
        return enemy.on_the_field() && (company == Company::all || !enemy.enemy.flags.not_counted_for_alone);
    }));
}

int count_enemies_with_hp(const Combatants& combatants) {
    return static_cast<int>(
        std::ranges::count_if(foe_slots, [&](int slot) { return combatants[slot].alive(); }));
}

const EnemyAttackList& enemy_attack_list(const Combatant& enemy, bool alone) {
    const EnemyDef& definition = enemy.enemy;
    // Being alone goes before being weak, and a list without attacks falls through to the next
    // choice.
    if (alone && count_ai_list(definition.alone_attacks) > 0)
        return definition.alone_attacks;
    if (enemy.vitals.weak() && count_ai_list(definition.desperation_attacks) > 0)
        return definition.desperation_attacks;
    return definition.regular_attacks;
}

void pick_enemy_attack(BattleContext& battle) {
    // There must be an enemy to act on entry, as the slot is used as an index at once.
    const int slot = std::exchange(battle.enemy_to_act, nobody);
    Combatant& enemy = battle.combatants[slot];
    const bool alone = count_living_enemies(battle.combatants, Company::those_that_count) == 1;
    if (alone)
        spawn_enemies(battle, enemy.enemy.spawns.when_alone, enemy.enemy.spawns.count);

    // Whether the enemy is alone was settled before the spawning, so it still uses that list when
    // company has just arrived.
    const EnemyAttackList& list = enemy_attack_list(enemy, alone);
    if (count_ai_list(list) == 0)
        return;
    // Draws cover the whole list, so an attack entered twice is twice as likely. The limit ends
    // the search when nothing in the list can be paid for.
    for (int tries = 0; tries < tries_per_frame; ++tries) {
        const AttackDef* attack = battle_attack(battle, list[random_below(size_of(list))]);
        if (attack && try_attack(battle, slot, *attack)) {
            enemy.spend_turn();
            return;
        }
    }
}
