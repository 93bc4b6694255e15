// The folder of save documents, one file for each slot.
#pragma once

#include "foundation/reload/document.h"

#include <string>

extern std::string save_folder;

std::string save_slot_file(int slot);

// Null when the file is missing, is no document or a document of another kind. The rest is read as it is
// asked for, from the file that the document keeps open; damage there is met only then, and costs only the
// part that it lies in. Writing the slot meanwhile replaces the file and leaves the open one as it was.
Reload::DocumentPtr read_save_document(int slot);

// The same, and also null for a document without a version, such as one of exported globals.
Reload::DocumentPtr read_saved_game_document(int slot);

// Whether the slot has a file that shows as no game, and yet may be worth something to its owner.
bool save_slot_unreadable(int slot);

// Puts the running game in the slot, in one step. An unreadable file is not destroyed but moved aside. False
// means that nothing has changed.
[[nodiscard]] bool write_save_document(int slot);
