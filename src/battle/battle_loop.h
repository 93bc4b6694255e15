// The way into a battle.
#pragma once

// A battle that a script timer ends counts as won.
enum class BattleOutcome { won, fled, wiped_out };

// The formation of the latest battle; -1 before the first of a game.
extern int last_formation;

// Runs its own frame loop, and leaves the map to be entered again: the world calls fight_battle().
BattleOutcome run_battle(int formation);
