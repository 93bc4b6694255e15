/*
 * Settles deaths and decides the battle. begin_death_fade sets the count that a fallen fighter's
 * exit runs on. check_battle_outcome first kills the enemies left without a leader, then clears up
 * after the fallen, and last looks at who still stands on each side. The clearing up is repeated
 * at each call for a hero who stays down, so its steps must bear repeating.
 */
#include "battle/deaths.h"

#include "battle/attack_queue.h"
#include "battle/battle_context.h"
#include "battle/hero_targeting.h"
#include "battle/spoils.h"
#include "battle/sprite_motion.h"
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "graphics/audio/audio.h"

#include <algorithm>

namespace {

void play_death_sound(const EnemyDef& enemy) {
    // Both sources hold the sound's number plus one, so a stored 5 plays sound 4, and 0 or less is
    // silent.
    const int sound_plus_one =
        enemy.death_sound == death_sound::of_the_game ? gen[gen_word::enemy_death_sound] : enemy.death_sound;
    if (sound_plus_one > 0)
        effect_play(sound_plus_one - 1);
}

// An enemy comes here once, as it then leaves the formation; a fallen hero comes again and again.
void process_combatant_death(BattleContext& battle, int slot, const AttackDef* killer) {
    Combatant& combatant = battle.combatants[slot];
    // Without the formation test, an empty foe slot would sound a death and yield spoils at each
    // call.
    if (combatant.alive() || (is_foe_slot(slot) && battle.formation_slot(slot).enemy_plus_one <= 0))
        return;

    combatant.sprite.visible = false;
    combatant.sprite.flipped = false;
    for (int status = stat_count; status < battle_stat_count; ++status)
        combatant.vitals.cure_status(status);
    withdraw_turn(battle, slot);
    drop_queued_attacks(battle, slot);

    if (is_foe_slot(slot)) {
        play_death_sound(combatant.enemy);
        collect_enemy_spoils(battle, slot, killer);
    }
    retarget_queued_attacks(battle, slot);
    drop_from_targeting(battle, slot);
}

bool stands_in_the_way(const Combatant& enemy) {
    const EnemyFlags& flags = enemy.enemy.flags;
    return enemy.alive() && !flags.untargetable_by_heroes && !flags.not_needed_for_victory;
}

} // namespace

void begin_death_fade(BattleContext& battle, int slot) {
    Combatant& combatant = battle.combatants[slot];
    if (combatant.alive())
        return;
    if (is_party_slot(slot)) {
        combatant.dying = 1;
    } else if (combatant.enemy.flags.flees) {
        // The way out runs from the sprite's right edge to x = 0: at x 50 and 30 wide it is 80.
        // One that is already past the edge gets a count of 0.
        const double way_out = max_int(combatant.sprite.x + combatant.sprite.w, 0);
        combatant.fleeing = true;
        combatant.dying = round_to_int(way_out / fleeing_enemy_step);
    } else {
        combatant.dying = combatant.fade.length;
    }
}

bool kill_dependent_enemy(Combatants& combatants, int slot) {
    // The search covers the enemy's own slot too, so a living leader that also depends on one
    // keeps itself alive.
    const auto leads = [&](int foe) { return combatants[foe].alive() && combatants[foe].enemy.flags.leader; };
    if (!combatants[slot].enemy.flags.dies_without_leader || std::ranges::any_of(foe_slots, leads))
        return false;
    // Takes only the HP. The fade is left to the caller, since an enemy that dies as it spawns has
    // nothing on screen to fade.
    combatants[slot].vitals.cur[Stat::hp] = 0;
    return true;
}

void check_battle_outcome(BattleContext& battle, const AttackDef* killer) {
    Combatants& combatants = battle.combatants;
    // Must come before the clearing up, so that these deaths are settled in the same call. One
    // pass is enough, as no enemy killed here can be a leader.
    for (const int slot : foe_slots) {
        if (combatants[slot].alive() && kill_dependent_enemy(combatants, slot))
            begin_death_fade(battle, slot);
    }
    for (const int slot : combatant_slots)
        process_combatant_death(battle, slot, killer);

    // When both sides fall, the battle is lost.
    if (count_living_heroes_in_battle(combatants) == 0)
        battle.outcome = Outcome::lost;
    else if (std::ranges::none_of(foe_slots, [&](int slot) { return stands_in_the_way(combatants[slot]); }))
        battle.outcome = Outcome::won;
}

int count_fading_enemies(const Combatants& combatants) {
    return static_cast<int>(
        std::ranges::count_if(foe_slots, [&](int slot) { return combatants[slot].dying > 0; }));
}

int count_living_heroes_in_battle(const Combatants& combatants) {
    return static_cast<int>(
        std::ranges::count_if(hero_slots, [&](int slot) { return combatants[slot].alive(); }));
}
