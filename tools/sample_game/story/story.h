// Each of these gives the game one part of its rules and its tale.
#pragma once

#include "sample_game/catalog.h"

namespace sample {

void add_attacks(GameDef& game);

// The heroes, their things, and the shops that sell them.
void add_party(GameDef& game);

void add_enemies(GameDef& game);

// The maps, with their people and scenes.
void add_places(GameDef& game);

// The stats that this game has a use for.
struct Abilities {
    int hp = 0;
    int mp = 0;
    int attack = 0;
    int aim = 0;
    int defence = 0;
    int dodge = 0;
    int magic = 0;
    int will = 0;
    int speed = 0;
};

constexpr Stats stats_of(const Abilities& a) {
    return {{a.hp, a.mp, a.attack, a.aim, a.defence, a.dodge, a.magic, a.will, a.speed}};
}

} // namespace sample
