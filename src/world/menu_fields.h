// The fields of menus and items by the offsets that scripts use. A bad offset is logged, and reads as 0.
#pragma once

#include "gamedata/menu_definitions.h"

int read_menu_int(const MenuData& menu, int offset);
void write_menu_int(MenuData& menu, int offset, int value);

int read_menu_item_int(const MenuItemData& item, int offset);
void write_menu_item_int(MenuItemData& item, int offset, int value);
