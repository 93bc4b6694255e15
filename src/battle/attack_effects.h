// All that happens at the moment when an attack reaches one of its targets.
#pragma once

struct BattleContext;

// For the attack on the stage. The first call for it also pays its costs.
void apply_attack_to_target(BattleContext& battle, int target, int other_targets);
