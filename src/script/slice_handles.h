// The handles by which scripts name slices.
#pragma once

struct Slice;

// A handle's entry in the table, or null when the handle lies beyond it. Deleting a slice clears its entry.
Slice** plotslice_entry(int handle);

// Follows that clearing, so that the handle can be given out again.
void note_plotslice_freed(int handle);
