/*
 * Each step applies poison and regeneration, fills ready meters, wears off stun and mute, and
 * counts down queued attacks. A full meter marks its combatant as ready, and the two searches at
 * the end go through those marks to give a hero the menu or an enemy its turn. Stun and mute
 * follow real time, while the rest counts steps. An escape under way or a pausing menu skips the
 * whole step.
 */
#include "battle/battle_clock.h"

#include "battle/attack_queue.h"
#include "battle/battle_context.h"
#include "battle/damage.h"
#include "battle/deaths.h"
#include "battle/enemy_choice.h"
#include "foundation/clock.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "gamedata/general_data.h"

#include <span>

namespace {

constexpr int status_period = 1500;
constexpr int slowest_status_pace = 7;
constexpr int status_spread_percent = 20;
constexpr double seconds_per_recovery = 1.0;

bool paused_by_menu(const BattleContext& battle) {
    const bool wants_pause =
        (battle.menu.mode != MenuMode::commands && preference(Preference::pause_battle_in_submenus)) ||
        (battle.menu.hero != nobody && preference(Preference::pause_battle_in_all_menus));
    // With no enemy left alive, an open menu no longer holds up the clock.
    return wants_pause && count_living_enemies(battle.combatants, Company::all) > 0;
}

void apply_status_damage(BattleContext& battle, int slot, int amount) {
    Combatant& combatant = battle.combatants[slot];
    // The text shows what deal_status_damage returns, which need not be the amount asked for.
    show_harm_text(combatant, damage_text(deal_status_damage(combatant.vitals, amount)));
    begin_death_fade(battle, slot);
    check_battle_outcome(battle);
}

// Poison and regeneration strike by as much as their register is below its maximum.
void tick_status(BattleContext& battle, int slot, int status, int& counter) {
    const Combatant& combatant = battle.combatants[slot];
    if (!combatant.vitals.has_status(status))
        return;
    // Faster combatants are struck more often. Speed 50 reaches 1500 in 30 steps; speed 3 counts
    // as 7 and takes 215.
    counter += clamp_int(combatant.speed(), slowest_status_pace, status_period);
    if (counter < status_period)
        return;
    counter = 0;
    // A register at 70 of 100 gives a strength of 30: poison then deals 30, and regeneration deals
    // -30, which heals. The spread of 20 percent comes on top.
    const int strength = combatant.vitals.max[status] - combatant.vitals.cur[status];
    const int amount = status == status_register::poison ? strength : -strength;
    apply_status_damage(battle, slot, random_spread(amount, status_spread_percent));
}

bool meter_may_fill(const BattleContext& battle, int slot) {
    const Combatant& combatant = battle.combatants[slot];
    const bool choosing_targets = slot == battle.menu.hero && battle.targeting.attack;
    return !choosing_targets && combatant.dying == 0 && !combatant.stunned() && !combatant.ready &&
           !has_blocking_queued_attack(battle, slot);
}

void fill_meter(BattleContext& battle, int slot) {
    Combatant& combatant = battle.combatants[slot];
    // The sum is made in 64 bits, so a huge speed cannot overflow before the meter is capped.
    const std::int64_t filled = std::int64_t{combatant.ready_meter} + combatant.speed();
    combatant.ready_meter = min_int(saturate_to_int32(filled), full_ready_meter);
    // While the animation rests, a full meter does not yet make its owner ready. The combatant
    // keeps coming back here, and is marked in the first step without a rest.
    combatant.ready = combatant.ready_meter == full_ready_meter && !battle.stage.waiting();
}

// These two wear off in real time, whatever the length of a frame.
void recover_from_stun_and_mute(BattleContext& battle, int slot) {
    Combatant& combatant = battle.combatants[slot];
    // These registers climb by one towards their maximum: a stun at 97 of 100 needs three
    // recoveries.
    for (const int status : {status_register::stun, status_register::mute})
        combatant.vitals.cur[status] =
            min_int(combatant.vitals.cur[status] + 1, combatant.vitals.max[status]);
    if (combatant.stunned())
        withdraw_turn(battle, slot);
}

// The first of the slots, going round from `start`, that may take a turn.
int first_ready(const BattleContext& battle, std::span<const int> slots, int start) {
    if (battle.outcome != Outcome::undecided)
        return nobody;
    for (int offset = 0; offset < size_of(slots); ++offset) {
        // The slots must be consecutive numbers, as only the first and last bound the wrap. For
        // slots 0 to 3 and start 2 the order is 2, 3, 0, 1.
        const int slot = wrap_add_int(start, slots.front(), slots.back(), offset);
        if (battle.combatants[slot].ready && battle.combatants[slot].alive())
            return slot;
    }
    return nobody;
}

} // namespace

void advance_battle_clock(BattleContext& battle) {
    if (battle.escape.under_way() || paused_by_menu(battle))
        return;

    for (const int slot : combatant_slots) {
        Combatant& combatant = battle.combatants[slot];
        // Statuses come before the meter, so that the meter check sees what they have just done to
        // the combatant.
        tick_status(battle, slot, status_register::poison, combatant.poison_counter);
        tick_status(battle, slot, status_register::regeneration, combatant.regeneration_counter);
        if (meter_may_fill(battle, slot))
            fill_meter(battle, slot);
    }

    if (const double now = now_seconds(); now - battle.last_recovery_time > seconds_per_recovery) {
        // The time is set to now and not moved on by one second, so a pause of ten seconds gives
        // back one point, not ten.
        battle.last_recovery_time = now;
        for (const int slot : combatant_slots)
            recover_from_stun_and_mute(battle, slot);
    }

    for (QueuedAttack& entry : battle.queue) {
        // A stunned attacker's delay stands still and goes on after the stun.
        if (entry.attack && !battle.combatants[entry.attacker].stunned())
            entry.delay = max_int(entry.delay - 1, 0);
    }
}

void next_ready_hero(BattleContext& battle) {
    // The start moves on in every call, even while a hero holds the menu, so no slot is favoured
    // when several are ready at once.
    battle.hero_search_start =
        wrap_add_int(battle.hero_search_start, hero_slots.front(), hero_slots.back(), 1);
    if (battle.menu.hero != nobody || (battle.stage.attack && rule(Rule::no_hero_menu_during_attacks)))
        return;
    battle.menu.hero = first_ready(battle, hero_slots, battle.hero_search_start);
    battle.menu.command_cursor = 0;
}

void next_ready_enemy(BattleContext& battle) {
    battle.enemy_search_start =
        wrap_add_int(battle.enemy_search_start, foe_slots.front(), foe_slots.back(), 1);
    if (battle.enemy_to_act == nobody)
        battle.enemy_to_act = first_ready(battle, foe_slots, battle.enemy_search_start);
}
