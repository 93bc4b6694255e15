// The scripts' countdown timers.
#pragma once

// Only on the map does an expired timer start its script.
enum class TimerMode { map, battle };

void tick_script_timers(TimerMode mode);

// True when a timer that ends battles has expired during this battle.
bool tick_script_timers_in_battle();

// Lets the timers that expired during the battle just fought expire again on the map.
void restart_expired_timers();

// Zeroes every timer and keeps their number.
void clear_script_timers();
