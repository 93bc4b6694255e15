// Time in a battle: ready meters, statuses, the delays of queued attacks, and whose turn it is.
#pragma once

struct BattleContext;

// One step, for each frame in which the stage is free.
void advance_battle_clock(BattleContext& battle);

// Gives the menu to a ready hero, unless one has it.
void next_ready_hero(BattleContext& battle);

// Picks a ready enemy to act, unless one has been picked.
void next_ready_enemy(BattleContext& battle);
