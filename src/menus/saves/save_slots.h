// Saving and loading games by slot number.
#pragma once

#include "foundation/reload/document.h"
#include "menus/saves/old_save.h"

#include <optional>

// Scripts can reach the slots below the quick-save slot, and count them from 1.
constexpr int script_slot_count = 32;
constexpr int quick_save_slot = 32;

// Chooses and creates the save folder of game_file.
void init_save_paths();

// A failure keeps the slot's old content, and has been shown to the player.
bool savegame(int slot);

// A game whose map and party have been found playable, so that loading it can no longer fail. What the
// document holds besides is read only by loadgame(), and damage there loses that part alone.
struct SavedGame {
    int slot = 0;
    Reload::DocumentPtr document{};
    OldSave old_save{}; // when there is no document
};

// Changes nothing, so call it before giving up the running game. Shift prefers a slot of the old format.
std::optional<SavedGame> read_saved_game(int slot);

// Overwrites what the save holds and no more: reset the game state first, and enter the map afterwards.
void loadgame(const SavedGame& game);

// A slot can be used and yet not loadable, when it names a map or only heroes that the game lacks.
bool save_slot_used(int slot);
bool save_slot_loadable(int slot);

int count_used_save_slots();

// For these two, first..last must be ids of global_vars.

// Replaces those globals in the slot, and makes a slot of globals only if there is none. A damaged file is
// left as it is. False when nothing was written.
bool saveglobalvars(int slot, int first, int last);

// A global that the slot does not hold becomes 0. A file that does not open as a document changes nothing.
void loadglobalvars(int slot, int first, int last);

// A slot of the same number in the old-format file stays, and shows again.
void erase_save_slot(int slot);
