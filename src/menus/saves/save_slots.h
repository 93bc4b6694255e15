// Saving and loading games by slot number.
#pragma once

// Scripts can reach the slots below the quick-save slot, and count them from 1.
constexpr int script_slot_count = 32;
constexpr int quick_save_slot = 32;

// Chooses and creates the save folder of game_file.
void init_save_paths();

// A failure keeps the slot's old content, and has been shown to the player.
bool savegame(int slot);

// Overwrites what the save holds and no more: reset the game state first, and enter the map afterwards.
void loadgame(int slot);

bool save_slot_used(int slot);

// Whether loadgame() would yield a game that can be played. Ask before giving up the running game.
bool save_slot_loadable(int slot);

int count_used_save_slots();

// Replaces global_vars[first..last] in the slot, and makes a slot of globals only if there is none. A damaged
// file is left as it is. False when nothing was written.
bool saveglobalvars(int slot, int first, int last);

// A global that the slot does not hold becomes 0. A damaged document changes nothing.
void loadglobalvars(int slot, int first, int last);

// A slot of the same number in the old-format file stays, and shows again.
void erase_save_slot(int slot);
