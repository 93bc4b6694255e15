// The scripts' countdown timers.
#pragma once

#include <vector>

// What a timer does on expiry, if not start the script of that id.
namespace timer_trigger {
constexpr int nothing = -1;
constexpr int game_over = -2;
} // namespace timer_trigger

namespace timer_flag {
constexpr int ends_battle = 1;
} // namespace timer_flag

struct ScriptTimer {
    int count = 0; // shown as seconds; the timer expires when it falls below 0
    int speed = 0; // ticks for each count; the timer runs only above 0, and expiry leaves -speed - 1
    int ticks = 0; // since the last count
    int trigger = 0;
    int flags = 0;
    int string_plus_one = 0; // the script string that shows the time left
    bool paused = false;
};

// Scripts may resize the list. Each game begins with the default number.
constexpr int default_timer_count = 16;
extern std::vector<ScriptTimer> script_timers;

// Writes the count into the timer's script string, if it has one.
void show_time_left(const ScriptTimer& timer);

// Only on the map does an expired timer start its script.
enum class TimerMode { map, battle };

void tick_script_timers(TimerMode mode);

// True when a timer that ends battles has expired during this battle.
bool tick_script_timers_in_battle();

// Lets the timers that expired during the battle just fought expire again on the map.
void restart_expired_timers();

// Zeroes every timer and keeps their number.
void clear_script_timers();
