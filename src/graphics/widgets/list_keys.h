// The keys that move through a list: one step with wrap-around, PageUp, PageDown, Home and End.
// Each function acts on this tick's keys and tells whether the cursor or the top row changed.
#pragma once

#include "graphics/input/scancodes.h"
#include "graphics/widgets/menu_cursor.h"

#include <span>

// `size` is the number of rows shown minus one, and also the distance that a page key moves.
bool list_cursor_keys(int& pt, int& top, int first, int last, int size, Key up = Key::up,
                      Key down = Key::down);
bool list_cursor_keys_state(MenuCursorState& state, Key up = Key::up, Key down = Key::down);

struct ListEntry {
    int value = 0;
    bool selectable = true;
};

// These step over entries that cannot be selected, such as headings; a flag of 0 marks one.
bool list_cursor_keys_skip(MenuCursorState& state, std::span<const ListEntry> entries, Key up = Key::up,
                           Key down = Key::down);
bool list_cursor_keys_skipflags(MenuCursorState& state, std::span<const int> flags, Key up = Key::up,
                                Key down = Key::down);

// For a list without a cursor: moves only `top`.
bool list_scroll_keys(MenuCursorState& state, Key up = Key::up, Key down = Key::down);

void menu_state_keep_visible(MenuCursorState& state);
