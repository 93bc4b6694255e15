// Old games load their sound effects into a few numbered slots, and then play the slots.
#pragma once

constexpr int remap_slot_count = 8;

// From the first time that a slot is filled, scripts name slots where they would name sounds.
extern bool sound_remap_on;

// Both ignore a slot that does not exist.
void fill_sound_slot(int slot, int sound);
void empty_sound_slot(int slot);

// The sound that a script means by a number: -1 for an empty slot, but sound 0 for no slot at all.
int remap_sound_slot(int number);

// Between games only: the slots outlast a reset and a load.
void reset_sound_slots();
