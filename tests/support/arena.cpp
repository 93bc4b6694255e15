/*
 * Sets up a battle directly in a BattleContext and runs it frame by frame on a virtual clock.
 * Every wait and key press goes through tick, which stops for good once a frame yields an outcome;
 * restart clears that and sets up anew.
 */
#include "support/arena.h"

#include "battle/animation_words.h"
#include "battle/attack_queue.h"
#include "battle/battle_frame.h"
#include "battle/battle_setup.h"
#include "game_builder/starter_game.h"
#include "graphics/frame_timing.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "graphics/pages.h"
#include "support/virtual_clock.h"

#include <algorithm>

AttackDef sure_attack(const std::string& name) {
    return {.name = name, .aim_class = AimClass::never_misses, .flags = {.no_randomness = true}};
}

GameDef battle_game() {
    GameDef game = starter_game({"@."});
    set_rule(game, Rule::ready_meters_start_empty);
    game.attacks[0] = sure_attack("Hit");
    game.enemies[0].stats[Stat::hp] = 1000;
    return game;
}

Arena::Arena(const GameDef& definition, const std::function<void()>& prepare) : game(definition) {
    prepare();
    init_battle_state(battle);
    prepare_battle_formation(battle, 0);
}

void Arena::restart(int formation) {
    // Must come before the battle is cleared, because the depth to unwind to is kept in it.
    discard_anim_commands(battle.stack_depth);
    battle = {};
    outcome.reset();
    init_battle_state(battle);
    prepare_battle_formation(battle, formation);
}

void Arena::tick(int frames) {
    for (int frame = 0; frame < frames && !outcome; ++frame) {
        // The clock and the input go first, so that the frame sees this tick's time and keys.
        advance_virtual_clock(tick_ms);
        pollkeys();
        read_player_controls();
        outcome = play_battle_frame(battle);
        flip_pages();
    }
}

void Arena::press(std::initializer_list<Key> keys_in_turn) {
    for (const Key key : keys_in_turn) {
        tap_key(key);
        tick();
    }
}

int Arena::wait_until(const std::function<bool()>& condition, int limit) {
    int frames = 0;
    for (; !condition(); ++frames) {
        // The condition is tested before giving up, so one met on the last frame, or by the frame
        // that ended the battle, still counts. One that holds already gives 0.
        if (frames == limit || outcome)
            return -1;
        tick();
    }
    return frames;
}

int Arena::wait_for_menu() {
    return wait_until([this] { return battle.menu.hero != nobody; });
}

int Arena::play_out_attack() {
    return wait_until(
        [this] { return !battle.stage.attack && std::ranges::none_of(battle.queue, &QueuedAttack::attack); });
}

void Arena::order(int attacker, int attack, const TargetList& targets) {
    // battle_attack counts from 1, so attack 0 is asked for as 1.
    add_to_attack_queue(battle, {.attack = battle_attack(battle, attack + 1),
                                 .attacker = attacker,
                                 .targets = targets,
                                 .blocking = true});
}
