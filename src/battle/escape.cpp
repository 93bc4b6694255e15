/*
 * Handles both ways of running off: by key and by an attack. update_run_away counts key presses,
 * makes the heroes run on the spot and tries their luck in each frame; success, like
 * make_party_run, starts the flight by setting escape.frames. check_run_away_done is called once a
 * frame, moves the heroes and counts that number up until they are gone. call_off_escape undoes
 * both the attempt and the flight.
 */
#include "battle/escape.h"

#include "battle/battle_context.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "graphics/input/player_controls.h"

#include <algorithm>

namespace {

// The cancel key also backs out of menus, so the first few presses of it mean nothing. Key repeat counts.
constexpr int presses_to_try = 4;
constexpr int presses_after_success = 2;

constexpr int base_difficulty = 400;
constexpr int flight_frames = 10;
constexpr Motion flight{.frames = flight_frames, .step = 6};
constexpr int refusal_frames = 10;

bool has_unescapable_enemy(const Combatants& combatants) {
    return std::ranges::any_of(foe_slots, [&](int slot) {
        return combatants[slot].on_the_field() && combatants[slot].enemy.flags.unescapable;
    });
}

void refuse_escape(BattleContext& battle) {
    battle.alert = {.text = global_text(Text::cannot_run), .frames_left = refusal_frames};
}

void begin_flight(Escape& escape) {
    // A flight that has already begun keeps its count, so a second start does not prolong it.
    escape.frames = max_int(escape.frames, 1);
}

void stop_trying(BattleContext& battle) {
    battle.escape.presses = 0;
    for (const int slot : hero_slots) {
        battle.sprite(slot).flipped = false;
        battle.sprite(slot).walking = false;
    }
}

// Turning their backs costs the heroes their turns, and drains their meters.
void run_on_the_spot(BattleContext& battle) {
    for (const int slot : hero_slots) {
        Combatant& hero = battle.combatants[slot];
        // Turns only the living; a fallen hero lies as before.
        hero.sprite.flipped |= hero.alive();
        hero.sprite.walking = true;
        hero.ready = false;
        // Twice the hero's speed goes in each frame, so a speed of 50 costs 100, down to 0 at the
        // least. The sum is done in 64 bits so that doubling a large speed cannot overflow.
        const std::int64_t drained = hero.ready_meter - 2 * std::int64_t{hero.speed()};
        hero.ready_meter = saturate_to_int32(max_int64(drained, 0));
    }
    battle.targeting = {};
}

// The speed of dead enemies still counts.
bool outruns_enemies(const BattleContext& battle) {
    // Enemies of speeds 30 and 70 make the difficulty 500. With 5 presses the party then gets away
    // when the random fraction is below 0.01, and each further press improves the odds.
    double difficulty = base_difficulty;
    for (const int slot : foe_slots)
        difficulty += battle.combatants[slot].speed();
    return battle.escape.presses > random_fraction() * difficulty;
}

void update_run_away(BattleContext& battle) {
    Escape& escape = battle.escape;
    if (pressed(Control::menu) && !rule(Rule::no_running_by_cancel_key))
        ++escape.presses;

    // The count rises by one at most, so it cannot skip this value. An enemy that forbids escape
    // is thus met before any hero turns round or loses meter.
    if (escape.presses == presses_to_try) {
        if (has_unescapable_enemy(battle.combatants)) {
            escape.presses = 0;
            refuse_escape(battle);
        }
        return;
    }
    if (escape.presses > presses_to_try)
        run_on_the_spot(battle);
    // Letting go of the run keys throws away all presses so far, and must be checked before luck
    // is tried.
    if (escape.presses > 0 && !held(Control::run))
        stop_trying(battle);
    if (escape.presses > presses_to_try && outruns_enemies(battle)) {
        begin_flight(escape);
        // Below the threshold, so the heroes neither lose more meter nor try their luck again
        // while they flee.
        escape.presses = presses_after_success;
        for (const int slot : hero_slots)
            battle.combatants[slot].spend_turn();
    }
}

} // namespace

bool check_run_away_done(BattleContext& battle) {
    if (battle.victory.begun())
        return false;
    update_run_away(battle);
    if (!battle.escape.under_way())
        return false;

    for (const int slot : hero_slots) {
        if (!battle.combatants[slot].on_the_field())
            continue;
        BattleSprite& sprite = battle.sprite(slot);
        // Set anew in each frame of the flight, which also turns the heroes back round if
        // stop_trying has just faced them forwards.
        sprite.x_motion = flight;
        sprite.walking = true;
        sprite.flipped = true;
    }
    // The count starts at 1, so the tenth frame of flight brings it to 11 and ends the battle.
    return ++battle.escape.frames > flight_frames;
}

void make_party_run(BattleContext& battle) {
    if (has_unescapable_enemy(battle.combatants))
        refuse_escape(battle);
    else
        begin_flight(battle.escape);
}

void force_escape(BattleContext& battle) {
    // Already past the limit, so the next check reports success, unless victory has begun.
    battle.escape.frames = flight_frames + 1;
}

void call_off_escape(BattleContext& battle) {
    if (battle.escape.under_way()) {
        for (const int slot : hero_slots) {
            battle.sprite(slot).x_motion = {};
            battle.sprite(slot).go_home();
        }
    }
    battle.escape = {};
    // Needed even without a flight, as the heroes may still be running on the spot with their
    // backs turned.
    stop_trying(battle);
}
