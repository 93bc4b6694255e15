/*
 * Paces loops against absolute end times. setwait() derives each target from the one before rather
 * than from the present, so small delays do not add up, and dowait() naps until the main target
 * has passed, then reports on the second.
 */
#include "graphics/frame_timing.h"

#include "foundation/clock.h"
#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "graphics/backends/backend_table.h"

int tick_ms = default_tick_ms;

namespace {

constexpr double ms_per_second = 1000;
constexpr double shortest_wait = 0.017; // seconds

// Dividing a tick's milliseconds by this gives one and a half ticks, in seconds.
constexpr double longest_wait_divisor = 667;

// The window's events are handled between naps.
constexpr int longest_nap_ms = 5;

double wait_target = 0;
double flag_target = 0;
bool setwait_called = false;

// With 55 ms and a target of 10.000, a call at 10.010 gives 10.055. After a stall, at 10.200, it
// gives 10.217: now plus the shortest wait.
double next_target(double target, int ms, double now) {
    return clamp_double(target + ms / ms_per_second, now + shortest_wait, now + ms / longest_wait_divisor);
}

} // namespace

void setwait(int ms, int flag_ms) {
    const double now = now_seconds();
    wait_target = next_target(wait_target, ms, now);
    if (now > flag_target)
        flag_target = next_target(flag_target, flag_ms, now);
    setwait_called = true;
}

bool dowait() {
    double now = now_seconds();
    while (now <= wait_target) {
        // At least 1 ms, so that a remainder that rounds to 0 does not spin the loop.
        sleep_milliseconds(clamp_int(round_to_int((wait_target - now) * ms_per_second), 1, longest_nap_ms));
        gfx_backend_procs.io_waitprocessing();
        now = now_seconds();
    }
    if (!setwait_called)
        debug("dowait called without setwait");
    setwait_called = false;
    return now >= flag_target;
}
