// What an enemy does with its turn.
#pragma once

#include "battle/combatant.h"

struct BattleContext;

// Some enemies, such as scenery, do not keep another from being alone.
enum class Company { all, those_that_count };

// Living and visible.
int count_living_enemies(const Combatants& combatants, Company company);

// Living, even if out of sight.
int count_enemies_with_hp(const Combatants& combatants);

// The list that the enemy draws its attack from, which may be empty.
const EnemyAttackList& enemy_attack_list(const Combatant& enemy, bool alone);

// For the enemy to act. One that finds no attack keeps its turn, and tries again in a later frame.
void pick_enemy_attack(BattleContext& battle);
