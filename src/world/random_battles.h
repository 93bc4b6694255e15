// Entering battles from the map, and the countdown to the next random one.
#pragma once

// Falls with each step by the rate of the formation set underfoot; at 0 a battle is due.
extern int random_battle_countdown;

// 1 after a won battle, else 0, as scripts see it.
extern int last_battle_result;

// Once for each opened game.
void load_formation_set_rates();

void restart_random_battle_countdown();

// Counts a step of the leader, or a door used by number; does nothing while a fade-in is pending.
void count_step_toward_battle();

// A formation of a set (counted from 0), or -1 when the set is empty.
int pick_random_formation(int set);

// Runs the battle, sets party_dead and last_battle_result, enters the map again and restarts the
// countdown. The caller sets fade_in_pending.
void fight_battle(int formation);

// The main loop's step: fights, or starts the map's instead-of-battle script, once the countdown is 0.
void start_random_battle_if_due();
