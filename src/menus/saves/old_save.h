// The saved games of older players: one file of fixed-size slots beside the game. Play never writes it.
#pragma once

#include "menus/saves/save_summary.h"

#include <string>
#include <vector>

extern std::string old_save_file;

// The words of a slot's two records. Those that the file lacks are 0.
struct OldSave {
    std::vector<int> first;
    std::vector<int> second;
};

OldSave read_old_save(int slot);

// Slots of version 2 can be loaded, but only those of version 3 count as used.
bool old_save_slot_exists(int slot);
bool old_save_slot_used(int slot);
int old_count_used_save_slots();

// Reads the general data again first. The values are taken as they are, for repair_loaded_game() to check.
void old_loadgame(const OldSave& save);

// Takes the words whether or not the slot holds a game.
void old_loadglobalvars(int slot, int first, int last);

SaveSummary summarize_old_save(const OldSave& save);

void old_erase_save_slot(int slot);
