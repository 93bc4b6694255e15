// The handles by which scripts name slices. Freed handles are given out again, lowest first.
#pragma once

#include "graphics/slices/rectangle_slice.h"
#include "graphics/slices/sprite_slice.h"
#include "script/errors.h"

// A handle's entry in the table, or null when the handle lies beyond it. Deleting a slice clears its entry.
Slice** plotslice_entry(int handle);

// Follows that clearing, so that the handle can be given out again.
void note_plotslice_freed(int handle);

// For a slice that has no handle yet.
int create_plotslice_handle(Slice* slice);

// The slice's handle, which is made if need be; 0 for null.
int ensure_plotslice_handle(Slice* slice);

// Null, and no error, for a handle that names no slice.
Slice* slice_of_handle(int handle);

// The checks give the slice, or null after reporting what is wrong with the handle.
Slice* check_slice_handle(int handle, int level = error_level::bad_operation);
Slice* check_sprite_slice_handle(int handle);
Slice* check_rect_slice_handle(int handle);
Slice* check_text_slice_handle(int handle);
Slice* check_grid_slice_handle(int handle);

// Whether a slice that fills its parent passes for resizeable.
enum class WhileFilling { refused, allowed };

Slice* check_resizeable_slice_handle(int handle, WhileFilling filling);

bool valid_spriteslice_dat(Slice* slice);

// A sprite slice in the script layer. Returns its handle, or 0 after reporting a bad sprite number.
int new_sprite_slice_for_script(int type, int number, int palette);

// Checks the handle and the sprite number. The type and the record in `other_changes` are ignored.
void replace_sprite_of_slice(int handle, int type, int number, SpriteChanges other_changes);

void set_rect_slice_property(int handle, const RectangleChanges& changes);
