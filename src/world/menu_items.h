// The items of a configurable menu: their list, their captions and the cursor over them.
// Positions count in display order; one that names no item is ignored.
#pragma once

#include "gamedata/menu_definitions.h"
#include "graphics/widgets/menu_cursor.h"

#include <string>
#include <string_view>

int menu_visible_count(const MenuData& menu);

bool is_unselectable_caption(const MenuItemData& item);

// Keeps the cursor where it is, as far as the menu allows.
void menu_init_cursor(MenuCursorState& state, const MenuData& menu);

// Returns the item's index in item_list. It is shown after the last visible item.
int menu_append_item(MenuData& menu, std::string_view caption, MenuItemType type = MenuItemType::caption,
                     int subtype = 0);
void menu_remove_item(MenuData& menu, int position);
void menu_swap_items(MenuData& menu_a, int position_a, MenuData& menu_b, int position_b);

// The caption as it is shown: the item's own or its action's, with inserts expanded.
std::string menuitem_caption(const MenuItemData& item, const MenuData& menu);
std::string special_screen_caption(int subtype, bool edit_mode);

std::string menu_name(int record);
