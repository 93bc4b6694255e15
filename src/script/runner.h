// The scripts' turn in a tick of the main loop.
#pragma once

// Runs scripts until the top one waits, then carries out the pending world actions, all but the load.
void run_scripts_tick();

// Whether the top script sleeps in "waitforkey", and so has first claim on the next key.
bool script_waits_for_key();
