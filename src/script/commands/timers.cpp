// Commands that set and read the countdown timers.
#include "script/timers.h"

#include "foundation/numbers.h"
#include "script/argument_checks.h"
#include "script/commands/families.h"

namespace {

// Null after reporting a bad id.
ScriptTimer* checked_timer(int id) {
    // The upper bound follows the current number of timers, so an id can become bad after
    // resizetimers. That command may also move the timers in memory, so the pointer must not be
    // kept across it.
    return script_arg_check(id, 0, size_of(script_timers) - 1, "timer ID") ? &script_timers[id] : nullptr;
}

// Passing -1 for an argument leaves that setting as it is, except that a stopped timer gets a
// default speed. A bad id changes nothing.
void settimer(int id, int count, int speed, int trigger, int string, int flags) {
    constexpr int keep = -1;
    constexpr int ticks_per_second = 18;

    ScriptTimer* timer = checked_timer(id);
    if (!timer)
        return;
    // A new count also drops the ticks gathered so far, so that its first step lasts the full
    // time.
    if (count >= 0) {
        timer->count = count;
        timer->ticks = 0;
    }
    // With -1, a timer at speed 0 gets 18, and a running one keeps its speed. An expired timer at
    // -19 is not 0 either, so it reaches the last step, where -1 - (-19) gives 18 again.
    if (speed >= 0)
        timer->speed = speed;
    else if (speed == keep && timer->speed == 0)
        timer->speed = ticks_per_second;
    if (trigger != keep)
        timer->trigger = trigger;
    // Stored one higher, so string 0 becomes 1. Testing for -1 first keeps the id check from
    // seeing the "keep" value.
    if (string != keep && check_string_id_arg(string))
        timer->string_plus_one = string + 1;
    show_time_left(*timer);
    if (flags != keep)
        timer->flags = flags;
    // A timer that has expired runs again at its old speed.
    if (timer->speed < -1)
        timer->speed = -1 - timer->speed;
}

// The count and the other settings survive, so settimer with a speed of -1 starts the timer again,
// at 18.
void stoptimer(int id) {
    if (ScriptTimer* timer = checked_timer(id))
        timer->speed = 0;
}

int readtimer(int id) {
    const ScriptTimer* timer = checked_timer(id);
    return timer ? timer->count : 0;
}

// Pausing is kept apart from speed, so resuming lets each timer go on at its own speed and leaves
// stopped ones stopped.
void pause_all(bool paused) {
    for (ScriptTimer& timer : script_timers)
        timer.paused = paused;
}

// There is always at least one timer: asking for none clears it.
void resizetimers(int count) {
    constexpr int most_timers = 100'000;

    if (!script_arg_check(count, 0, most_timers, "number of timers", {.level = error_level::bad_operation}))
        return;
    // Timers below the new size keep their state; those above it are lost.
    script_timers.resize(count);
    if (script_timers.empty())
        script_timers.emplace_back();
}

constexpr Command commands[] = {
    command<settimer>("settimer"),
    command<stoptimer>("stoptimer"),
    command<readtimer>("readtimer"),
    command("suspendtimers", [] { pause_all(true); }),
    command("resumetimers", [] { pause_all(false); }),
    command<resizetimers>("resizetimers"),
};

} // namespace

CommandFamily timer_commands() {
    return commands;
}
