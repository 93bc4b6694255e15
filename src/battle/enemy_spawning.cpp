/*
 * Puts enemies into battle slots and changes them there. Spawning claims a free place in the
 * formation, writes the enemy's number into it and has load_enemy_into_slot build the fighter from
 * that entry. Hits and deaths choose what to spawn from the fighter's own definition. changefoe
 * shares the steps that take over a definition and a look, but carries position and current stats
 * across instead of starting afresh.
 */
#include "battle/enemy_spawning.h"

#include "battle/battle_context.h"
#include "battle/damage.h"
#include "battle/deaths.h"
#include "battle/spoils.h"
#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "gamedata/general_data.h"

#include <utility>

namespace {

// Enemies that arrive dead, and spawn as they die, could otherwise keep one frame busy for years.
constexpr int max_spawns_per_frame = 1000;

// The size is added to the type for small enemies, so the types must be numbered in order of size.
// A size outside the range gets the nearest type.
int sprite_type_of(EnemySize size) {
    return clamp_int(sprite_type::small_enemy + static_cast<int>(size), sprite_type::small_enemy,
                     sprite_type::large_enemy);
}

DeathFade death_fade_of(const EnemyDef& enemy, int width) {
    // The enemy stores its fade plus one, with 0 for the game's own, which is stored without the
    // added one: 3 in the enemy means fade 2.
    const int number =
        enemy.death_fade_plus_one == 0 ? gen[gen_word::enemy_death_fade] : enemy.death_fade_plus_one - 1;
    const auto type = static_cast<Dissolve>(number);
    return {.type = type,
            .length = enemy.death_fade_time > 0 ? enemy.death_fade_time : default_dissolve_time(type, width)};
}

// The vitals hold copies of these two properties, so they must be renewed whenever the definition
// changes.
void take_definition(Combatant& combatant, int enemy_plus_one) {
    combatant.enemy = loadenemydata(enemy_plus_one - 1, RecordSource::working_copy);
    combatant.vitals.elementals = combatant.enemy.elementals;
    combatant.vitals.harmed_by_cures = combatant.enemy.flags.harmed_by_cures;
}

void take_appearance(Combatant& combatant) {
    const EnemyDef& enemy = combatant.enemy;
    BattleSprite& sprite = combatant.sprite;
    // The sprite must be loaded first, as the cursor's place and the default fade time depend on
    // its width.
    sprite.load(sprite_type_of(enemy.size), enemy.sprite);
    sprite.visible = true;
    sprite.flipped = false;

    combatant.name = enemy.name;
    // The offset counts leftwards from the middle of the sprite: a width of 50 and an offset of 5
    // give 20.
    combatant.cursor_offset = {sprite.w / 2 - enemy.cursor_offset.x, enemy.cursor_offset.y};
    combatant.dying = 0;
    combatant.fleeing = false;
    combatant.fade = death_fade_of(enemy, sprite.w);
}

// The formation decides what is free, not whether the fighter in the slot is alive.
int find_free_formation_slot(BattleContext& battle) {
    for (const int slot : foe_slots) {
        if (battle.formation_slot(slot).enemy_plus_one <= 0)
            return slot;
    }
    return nobody;
}

// An enemy + 1, or 0.
int spawn_for_hit(const EnemySpawns& spawns, const AttackDef& attack) {
    if (is_non_elemental(attack))
        return spawns.on_non_elemental_hit;
    // The first element that the attack has and the enemy answers to decides alone, so an attack
    // of two elements brings one kind of enemy.
    for (int element = 0; element < element_count(); ++element) {
        if (attack.elements[element] && spawns.on_elemental_hit[element] > 0)
            return spawns.on_elemental_hit[element];
    }
    return 0;
}

} // namespace

void load_enemy_into_slot(BattleContext& battle, int slot, Arrival arrival) {
    const FormationSlot place = battle.formation_slot(slot);
    if (place.enemy_plus_one <= 0)
        return;
    Combatant& combatant = battle.combatants[slot];
    take_definition(combatant, place.enemy_plus_one);
    // A spawned enemy without HP or without the leader it needs gives its spoils at once and is
    // not put on show. The definition has to be in place by now, as both tests read it.
    if (arrival == Arrival::spawned &&
        (kill_dependent_enemy(battle.combatants, slot) || combatant.enemy.stats[Stat::hp] < 1)) {
        collect_enemy_spoils(battle, slot, nullptr);
        return;
    }

    take_appearance(combatant);
    combatant.sprite.home = {place.x, place.y};
    combatant.sprite.go_home();
    combatant.sprite.z = 0; // Whoever stood here may have died in mid-jump.
    combatant.memory = {};
    combatant.vitals.cur.assign(combatant.enemy.stats);
    combatant.vitals.max.assign(combatant.enemy.stats);
}

void spawn_enemies(BattleContext& battle, int enemy_plus_one, int count) {
    if (enemy_plus_one <= 0)
        return;
    // The count is kept in the battle, not in this call, so that all spawning in a frame draws on
    // the same limit.
    for (; count > 0 && battle.spawns_this_frame < max_spawns_per_frame; --count) {
        const int slot = find_free_formation_slot(battle);
        if (slot == nobody)
            return;
        ++battle.spawns_this_frame;
        // The loader reads the enemy from the formation, so the number has to be written first. It
        // also marks the slot as taken for the next round.
        battle.formation_slot(slot).enemy_plus_one = enemy_plus_one;
        load_enemy_into_slot(battle, slot, Arrival::spawned);
    }
}

void spawn_enemies_on_hit(BattleContext& battle, int target, const AttackDef& attack) {
    const EnemySpawns& spawns = battle.combatants[target].enemy.spawns;
    spawn_enemies(battle, spawn_for_hit(spawns, attack), spawns.count);
}

void spawn_enemies_on_death(BattleContext& battle, int slot, const AttackDef* killer) {
    if (killer && killer->flags.no_spawn_on_kill)
        return;
    EnemySpawns& spawns = battle.combatants[slot].enemy.spawns;
    // Each number is set to 0 before its spawning starts, so a second call for the same fighter
    // brings nothing more. A death in a non-elemental stage can bring both kinds.
    if (battle.stage.non_elemental)
        spawn_enemies(battle, std::exchange(spawns.on_non_elemental_death, 0), spawns.count);
    spawn_enemies(battle, std::exchange(spawns.on_death, 0), spawns.count);
}

int transformed_stat(TransformRule rule, int current, int old_maximum, int new_maximum) {
    switch (rule) {
    case TransformRule::restore:
        return new_maximum;
    // With 50 left of 200 and a new maximum of 300, the result is 75. An old maximum below 1 gives
    // 0, which avoids dividing by zero.
    case TransformRule::keep_fraction:
        return old_maximum < 1 ? 0 : round_to_int(static_cast<double>(new_maximum) * current / old_maximum);
    case TransformRule::keep_within_maximum:
        return min_int(current, new_maximum);
    default:
        return current;
    }
}

void changefoe(BattleContext& battle, int slot, int enemy_plus_one, TransformRule hp_rule,
               TransformRule stats_rule) {
    FormationSlot& place = battle.formation_slot(slot);
    if (place.enemy_plus_one <= 0) {
        debug("changefoe doesn't work on empty slot {} {}", slot - first_foe_slot, enemy_plus_one);
        return;
    }
    place.enemy_plus_one = enemy_plus_one;

    Combatant& combatant = battle.combatants[slot];
    BattleSprite& sprite = combatant.sprite;
    // Taken before the new sprite replaces the old size.
    const SpritePoint old_size{sprite.w, sprite.h};
    take_definition(combatant, enemy_plus_one);
    take_appearance(combatant);

    // Keeps the middle and the bottom edge in place: going from 50 by 60 to 30 by 40 shifts the
    // sprite 10 right and 20 down.
    const SpritePoint shift{(old_size.x - sprite.w) / 2, old_size.y - sprite.h};
    sprite.home = {sprite.home.x + shift.x, sprite.home.y + shift.y};
    // Home and present position move alike, so an enemy caught away from home keeps its distance
    // from it.
    sprite.x += shift.x;
    sprite.y += shift.y;

    Vitals& vitals = combatant.vitals;
    for (int stat = 0; stat < stat_count; ++stat) {
        const TransformRule rule = stat == static_cast<int>(Stat::hp) ? hp_rule : stats_rule;
        vitals.cur[stat] =
            transformed_stat(rule, vitals.cur[stat], vitals.max[stat], combatant.enemy.stats[stat]);
    }
    // Must follow the loop, which still needs the old maxima to work out fractions.
    vitals.max.assign(combatant.enemy.stats);
}
