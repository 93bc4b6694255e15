// The loop that runs the map, one tick a frame.
#pragma once

#include "graphics/input/mouse.h"

#include <string>

// Shown pages until the screen fades in; 0 for none. Meanwhile the player can neither walk nor open the
// main menu, and steps bring no battle nearer.
extern int fade_in_pending;

// Set when the party is wiped out; the main loop then runs the death script or ends the game.
extern bool party_dead;

// Drawn at the bottom of the map screen every tick.
extern std::string show_value_line;

// The mouse as this tick read it.
extern MouseReading mouse_state;

// Once scripts use the mouse, its buttons start the map's on-key script too.
extern bool mouse_clicks_trigger;

// Returns when the party is dead or a quit or reset has been requested.
void run_main_loop();

// Follows the showing of a page in any loop that honours fade_in_pending. True when it faded in.
bool count_down_to_fade_in();

// Starts the script if a key is down that no script is waiting for.
void run_onkey_trigger(int script);
