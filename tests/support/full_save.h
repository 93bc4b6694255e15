// A game with room for a save in which every list is full, and slots of the old format.
#pragma once

#include "game_builder/game_def.h"

#include <map>
#include <string>

// Maps "Meadow" and "Caves", the second with a boat in NPC slot 0; three heroes; ten items, attacks, and
// pictures of each type; two shops with three things each.
GameDef game_for_saving();

// Fills all party slots, inventory slots and globals of the running game, each with values of its own.
void fill_game_state();

// The second record follows the first, so its word w is word second_record + w.
constexpr int second_record = 15000;
using OldSlotWords = std::map<int, int>;

// Version 3, with hero 0 alone on map 0.
OldSlotWords plain_old_slot();

// One character to a word.
void put_old_text(OldSlotWords& words, int first, std::string_view text);

// The 60000 bytes.
std::string old_slot_bytes(const OldSlotWords& words);
