// What a death does, and when the battle is won or lost.
#pragma once

#include "battle/combatant.h"

struct AttackDef;
struct BattleContext;

// Does nothing to the living. A hero lies down; an enemy starts to dissolve or to run off.
void begin_death_fade(BattleContext& battle, int slot);

// Kills an enemy that cannot live without a leader, if none is left; true when it did.
bool kill_dependent_enemy(Combatants& combatants, int slot);

// Settles the deaths since the last call. The killer is null unless an attack has just ended.
void check_battle_outcome(BattleContext& battle, const AttackDef* killer = nullptr);

int count_fading_enemies(const Combatants& combatants);
int count_living_heroes_in_battle(const Combatants& combatants);
