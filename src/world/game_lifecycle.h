// One game from its title screen to its end: new games, loads and resets.
#pragma once

extern int gold;

// A cancelled load menu differs in that a game without a title screen is then left for good.
enum class QuitRequest { none, quit, load_menu_cancelled };

// Either request ends the main loop after this tick's drawing; a reset starts a new game at once.
extern QuitRequest quit_request;
extern bool reset_request;

// Plays the opened game, as often as it is restarted, until the player leaves it.
void play_game();

// Gives up the running game for a saved one; an unloadable slot is logged and changes nothing.
void load_during_play(int slot);

// Undoes all that play has written into `gen`.
void reload_general_data();

// Reads the general data again, clears all that play has changed, and rebuilds the slice tree.
void reset_game_state();

// The middle step of that alone, which needs no open game.
void clear_game_state();
