// Saving and loading games by slot number.
#pragma once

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
