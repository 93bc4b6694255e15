// The battle's hit and damage rules, applied outside a battle.
#pragma once

#include "gamedata/stats.h"

#include <vector>

struct AttackDef;

// As much of a combatant as a hero has outside battle.
struct FieldFighter {
    Stats cur;
    Stats max;
    std::vector<float> elementals{}; // one for each element; empty for the attacker
};

// Changes the stats of both; true on a hit. `other_targets` is the number of targets less one.
bool inflict_outside_battle(FieldFighter& attacker, FieldFighter& target, const AttackDef& attack,
                            int other_targets);
