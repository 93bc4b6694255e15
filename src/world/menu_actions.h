// The keys of the top menu, and what choosing an item does.
#pragma once

#include "gamedata/menu_definitions.h"
#include "graphics/widgets/menu_cursor.h"

void tick_menu_keys();

// True when the cursor or the first row shown has moved.
bool move_open_menu_cursor(MenuCursorState& state);

enum class ChosenBy { player, script };

// Performs an item of the menu in a slot; false for an item that cannot be chosen. The item is taken by
// value, as its menu may close on the way.
bool activate_menu_item(MenuItemData item, int slot, ChosenBy chooser);
