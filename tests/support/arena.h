// A battle whose state lies open: the real set-up and the real frames, run by the test instead of the loop.
//
//     Arena arena(battle_game());
//     arena.wait_for_menu();
//     arena.press({Key::enter, Key::enter});
//     arena.play_out_attack();
//     EXPECT_EQ(arena.foe().hp(), 990);
#pragma once

#include "battle/battle_context.h"
#include "battle/battle_loop.h"
#include "support/play.h"

struct GameDef;

// The starter game made predictable: meters start empty, "Hit" always deals 10, and the Blob has 1000 HP.
GameDef battle_game();

// An attack that never misses, and deals the attacker's attack stat less half the target's defence.
AttackDef sure_attack(const std::string& name);

class Arena {
public:
    // `prepare` runs on the map, before the battle of formation 0 is set up.
    explicit Arena(
        const GameDef& definition, const std::function<void()>& prepare = [] {});

    Play game;
    BattleContext battle;
    std::optional<BattleOutcome> outcome;

    // Drops the battle, as its end would, and sets up another.
    void restart(int formation = 0);

    // Nothing more happens once there is an outcome.
    void tick(int frames = 1);
    void press(std::initializer_list<Key> keys_in_turn);

    // These give the frames that it took, or -1 when they gave up.
    int wait_until(const std::function<bool()>& condition, int limit = Play::patience);
    int wait_for_menu();
    int play_out_attack(); // until neither the queue nor the stage holds one

    // Queues an attack as if it had been chosen.
    void order(int attacker, int attack, const TargetList& targets);

    Combatant& hero(int slot = 0) { return battle.combatants[slot]; }
    Combatant& foe(int formation_slot = 0) { return battle.combatants[first_foe_slot + formation_slot]; }
};
