/*
 * Counts the timers down by one tick a call and acts on those that expire. On the map an expiry
 * starts a script or ends the game, but in battle the timer's id is only noted.
 * restart_expired_timers() must therefore run before the next map tick, which forgets those ids.
 */
#include "script/timers.h"

#include "foundation/numbers.h"
#include "gamedata/text_formats.h"
#include "script/instances.h"
#include "script/plot_strings.h"
#include "world/game_lifecycle.h"
#include "world/main_loop.h"

#include <algorithm>

std::vector<ScriptTimer> script_timers(default_timer_count);

namespace {

// The timers that have expired in battle since the map's last tick.
std::vector<int> expired_in_battle;

// Turns a running timer's speed into an expired one's, and back.
int toggled_speed(int speed) {
    // Speed 5 becomes -6, and -6 becomes 5 again. Even 0 turns negative, so the sign alone marks
    // an expired timer.
    return ~speed;
}

// Null for a timer that shows its time nowhere.
std::string* display_of(const ScriptTimer& timer) {
    // A zeroed timer gives -1 here, which is no string.
    const int string = wrapping_sub(timer.string_plus_one, 1);
    return valid_index(plotstrings, string) ? &plotstrings[string].text : nullptr;
}

// True when the timer expires.
bool tick_timer(ScriptTimer& timer) {
    if (timer.paused || timer.speed <= 0)
        return false;

    // Fills an empty string at once instead of waiting for the next count.
    if (const std::string* display = display_of(timer); display && display->empty())
        show_time_left(timer);

    timer.ticks = wrapping_add(timer.ticks, 1);
    // With speed 3 and count 1, the third tick shows 0 and the sixth expires the timer.
    if (timer.ticks >= timer.speed) {
        timer.count = saturate_to_int32(std::int64_t{timer.count} - 1);
        timer.ticks = 0;
        if (timer.count >= 0)
            show_time_left(timer);
    }
    // Outside the block above, so a count that was set below 0 expires at the next tick.
    if (timer.count >= 0)
        return false;
    timer.speed = toggled_speed(timer.speed);
    return true;
}

// The script gets the timer's id as its first argument.
void start_timer_script(int script, int timer_id) {
    if (start_script_instance(script, RunningScript::suspended, "timer", ScriptNumber::id) ==
        ScriptStart::started)
        set_new_script_arg(0, timer_id);
}

} // namespace

void show_time_left(const ScriptTimer& timer) {
    if (std::string* display = display_of(timer))
        *display = format_seconds(timer.count, " %m: %S");
}

void tick_script_timers(TimerMode mode) {
    if (mode == TimerMode::map)
        expired_in_battle.clear();
    for (int id = 0; id < size_of(script_timers); ++id) {
        if (!tick_timer(script_timers[id]))
            continue;
        const int trigger = script_timers[id].trigger;
        if (mode == TimerMode::battle) {
            expired_in_battle.push_back(id);
        } else if (trigger == timer_trigger::game_over) {
            party_dead = true;
            quit_request = QuitRequest::quit;
            // The timers after this one miss the tick.
            return;
        } else if (trigger > timer_trigger::nothing) {
            start_timer_script(trigger, id);
        }
    }
}

bool tick_script_timers_in_battle() {
    // Only ids added by this tick are examined, so an expiry ends the battle on its own tick or
    // not at all.
    const int earlier = size_of(expired_in_battle);
    tick_script_timers(TimerMode::battle);
    return std::any_of(expired_in_battle.begin() + earlier, expired_in_battle.end(),
                       [](int id) { return (script_timers[id].flags & timer_flag::ends_battle) != 0; });
}

void restart_expired_timers() {
    for (const int id : expired_in_battle) {
        // The list may have shrunk since, or the timer been set going again. This also skips an id
        // noted twice, whose speed the first pass has restored.
        if (!valid_index(script_timers, id) || script_timers[id].speed >= 0)
            continue;
        ScriptTimer& timer = script_timers[id];
        timer.speed = toggled_speed(timer.speed);
        timer.count = 0;
        // With speed 3 this leaves 2 ticks, so the next one brings the count to -1.
        timer.ticks = timer.speed - 1; // The next tick counts.
    }
    expired_in_battle.clear();
}

void clear_script_timers() {
    std::ranges::fill(script_timers, ScriptTimer{});
    expired_in_battle.clear();
}
