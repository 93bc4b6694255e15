/*
 * Takes the attack that the menus put in battle.targeting and finds its targets, one frame of keys
 * at a time. The first frame works out the candidates and places the cursor; later ones move it as
 * the attack's target setting allows, until the use key queues the attack. candidates holds the
 * slots that may be hit, cursor the one pointed at, and chosen those taken together with it.
 * Clearing targeting ends the choice but leaves menu.hero alone, which puts the hero back at its
 * commands. drop_from_targeting() keeps the sets and the cursor valid when a combatant dies
 * meanwhile.
 */
#include "battle/hero_targeting.h"

#include "battle/attack_queue.h"
#include "battle/battle_context.h"
#include "battle/target_rules.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "graphics/input/player_controls.h"
#include "menus/screen_loop.h"

namespace {

void begin_hero_targeting(BattleContext& battle) {
    Targeting& targeting = battle.targeting;
    const AttackDef& attack = *targeting.attack;
    const int hero = battle.menu.hero;
    targeting.begun = true;
    targeting.candidates = candidate_targets(battle.combatants, hero, attack);
    targeting.includes_the_dead = can_target_dead(battle.combatants, hero, attack);
    if (targeting.candidates.none()) {
        // Clears the attack pointer too, so the caller must test it, or the candidates, before
        // using it.
        targeting = {};
        return;
    }
    if (attack.flags.automatic_targeting)
        return;
    targeting.cursor = pick_preferred_target(battle.combatants, targeting.candidates, hero, attack);
    // Everybody is chosen from the start, and move_cursor() then leaves the choice as it is.
    if (attack.target_setting == TargetSetting::all)
        targeting.chosen = targeting.candidates;
}

void queue_hero_attack(BattleContext& battle, TargetList targets) {
    const AttackDef& attack = *battle.targeting.attack;
    add_to_attack_queue(battle, {.attack = &attack,
                                 .attacker = battle.menu.hero,
                                 .targets = std::move(targets),
                                 .expenses = battle.targeting.expenses,
                                 .blocking = !attack.flags.non_blocking});
    // The turn is spent before the menu is closed, while battle.menu still names the hero.
    battle.combatants[battle.menu.hero].spend_turn();
    close_hero_menu(battle);
}

// Moves on by one or two candidates each frame, going round the slots. The search ends only if
// there is a candidate, which hero_pick_targets() makes sure of; a lone candidate is found again.
void shuffle_cursor(Targeting& targeting) {
    for (int hops = 1 + random_below(2); hops > 0; --hops) {
        do
            targeting.cursor = (targeting.cursor + 1) % combatant_count;
        while (!targeting.candidates[targeting.cursor]);
    }
}

// Ties a control to a coordinate of the sprite and to the direction in which that coordinate grows
// under it.
struct Heading {
    Control control;
    int BattleSprite::*axis;
    int sign;

    bool sideways() const { return axis == &BattleSprite::x; }
};

constexpr Heading headings[] = {{Control::up, &BattleSprite::y, -1},
                                {Control::down, &BattleSprite::y, 1},
                                {Control::left, &BattleSprite::x, -1},
                                {Control::right, &BattleSprite::x, 1}};

int nearest_candidate(const BattleContext& battle, const Heading& heading) {
    const int from = battle.sprite(battle.targeting.cursor).*heading.axis;
    int nearest = nobody;
    int shortest = int32_max;
    for (const int slot : slots_in(battle.targeting.candidates)) {
        // Only the heading's own axis counts. With the cursor at x 200, left gives 50 for a sprite
        // at 150 and 140 for one at 60, so the first wins. The cursor's own slot gives 0 and is
        // passed over, like those behind it. Of equal distances the lowest slot wins.
        const int distance = (battle.sprite(slot).*heading.axis - from) * heading.sign;
        if (distance > 0 && distance < shortest) {
            shortest = distance;
            nearest = slot;
        }
    }
    return nearest;
}

// An attack that may spread takes everybody once the cursor is pushed off either side.
void steer_cursor(BattleContext& battle) {
    Targeting& targeting = battle.targeting;
    // Each pressed direction is handled in turn from where the last one left the cursor, so up and
    // left together make two moves.
    for (const Heading& heading : headings) {
        if (!pressed(heading.control))
            continue;
        play_cursor_sound();
        if (const int slot = nearest_candidate(battle, heading); slot != nobody)
            targeting.cursor = slot;
        else if (heading.sideways() && targeting.attack->target_setting == TargetSetting::one_or_all)
            targeting.chosen = targeting.candidates;
    }
}

void narrow_on_request(Targeting& targeting) {
    if (!pressed(Control::left) && !pressed(Control::right))
        return;
    play_cursor_sound();
    // The cursor has not moved, so the choice falls back to the single target under it. Without
    // forgetting the press, it could push the cursor off the side and choose everybody again.
    targeting.chosen.reset();
    forget_controls();
}

void move_cursor(BattleContext& battle) {
    Targeting& targeting = battle.targeting;
    switch (targeting.attack->target_setting) {
    case TargetSetting::one:
    case TargetSetting::one_or_all:
        if (targeting.chosen.any())
            narrow_on_request(targeting);
        else
            steer_cursor(battle);
        break;
    case TargetSetting::random:
        shuffle_cursor(targeting);
        break;
    case TargetSetting::first:
        targeting.cursor = first_slot_in(targeting.candidates);
        break;
    case TargetSetting::all:
        break;
    }
}

} // namespace

void hero_pick_targets(BattleContext& battle) {
    Targeting& targeting = battle.targeting;
    if (pressed(Control::menu)) {
        play_cancel_sound();
        targeting = {};
        forget_controls();
        return;
    }
    if (!targeting.begun) {
        begin_hero_targeting(battle);
        // The game takes over the choice from the next frame on.
        if (targeting.attack && targeting.attack->flags.automatic_targeting)
            return;
    }
    // begin_hero_targeting() clears the targeting when it finds nobody, and the attack pointer
    // used below is then null. Past this point there is at least one candidate.
    if (targeting.candidates.none())
        return;
    if (targeting.attack->flags.automatic_targeting) {
        queue_hero_attack(battle,
                          choose_auto_targets(battle.combatants, battle.menu.hero, *targeting.attack));
        return;
    }

    move_cursor(battle);
    if (pressed(Control::use)) {
        play_accept_sound();
        // Adds the cursor's slot to the chosen ones, so a single target needs no case of its own.
        // The targets come out in slot order.
        queue_hero_attack(battle, slots_in(targeting.chosen.set(targeting.cursor)));
    }
}

void drop_from_targeting(BattleContext& battle, int slot) {
    Targeting& targeting = battle.targeting;
    // Before the first targeting frame there are no candidates to correct, and an attack that can
    // reach the dead keeps them as targets.
    if (!targeting.begun || targeting.includes_the_dead)
        return;
    targeting.candidates.reset(slot);
    targeting.chosen.reset(slot);
    // With the last candidate gone the choice is over, and the hero can pick another command.
    if (targeting.candidates.none())
        targeting = {};
    else if (targeting.cursor == slot)
        targeting.cursor = first_slot_in(targeting.candidates);
}
