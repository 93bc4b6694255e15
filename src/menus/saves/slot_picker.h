// The screen on which a save slot is chosen. It neither saves nor loads.
#pragma once

// load_at_start has no picture behind it, and fades the screen in itself.
enum class PickerMode { save, load, load_at_start };

// The results besides a slot.
constexpr int picked_no_slot = -1; // "CANCEL" or "New Game"; also when there is nothing to load
constexpr int picked_exit = -2;

// The slot last accepted in the picker, plus 1; 0 when none has been in this game.
extern int last_save_slot;

int pick_save_slot(PickerMode mode);
