// The attack on the stage is written down whole as an animation, which is then played frame by frame.
#pragma once

struct BattleContext;

// The attack may turn out to be replaced, or impossible; the stage then stays uncomposed or is left empty.
void compose_attack_animation(BattleContext& battle);

// Plays words until one of them waits. At the end it settles the deaths and follows the attack's chains.
void step_attack_animation(BattleContext& battle);
