// The pace of every loop: setwait() at the start of a tick, dowait() at its end.
#pragma once

constexpr int default_tick_ms = 55;

// The length of the game's tick.
extern int tick_ms;

// Sets the end of this tick to `ms` after the end of the last one, but no nearer than 17 ms and no further
// than one and a half ticks, so lost time is not made up. A second timer is armed likewise once it has run
// out.
void setwait(int ms, int flag_ms = 0);

// Sleeps until the tick's end, keeping the window alive. True when the second timer has run out.
bool dowait();
