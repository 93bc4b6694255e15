// Whom an attack may be aimed at, and whom it takes when nobody chooses.
#pragma once

#include "battle/combatant.h"

struct AttackDef;

SlotSet candidate_targets(const Combatants& combatants, int attacker, const AttackDef& attack);

// Only heroes ever aim at the fallen.
bool can_target_dead(const Combatants& combatants, int attacker, const AttackDef& attack);

// `nobody` when there is no candidate.
int pick_preferred_target(const Combatants& combatants, SlotSet candidates, int attacker,
                          const AttackDef& attack);

TargetList choose_auto_targets(const Combatants& combatants, int attacker, const AttackDef& attack);

// The square of the distance between two sprites' feet, and that distance itself.
std::int64_t target_distance(const BattleSprite& a, const BattleSprite& b);
int target_distance_in_pixels(const BattleSprite& a, const BattleSprite& b);

// Any slot of that side, whether or not somebody stands there.
int random_ally_slot(int attacker);
int random_opponent_slot(int attacker);
