// The open menus. They have no loop of their own: the main loop feeds and draws them.
// Opening or closing a menu moves the others, so keep a handle, not a slot or a reference, across either.
#pragma once

#include "gamedata/menu_definitions.h"
#include "graphics/widgets/menu_cursor.h"

#include <optional>
#include <string_view>
#include <vector>

constexpr int main_menu = 0;

// Slot 0 is the bottom. The two lists are always of one length.
extern std::vector<MenuData> open_menus;
extern std::vector<MenuCursorState> menu_states;

// The top slot; -1 when no menu is open.
int top_menu();

// Without a duplicate, a menu that is open already is brought to the top.
enum class Duplicate { avoid, allow };

// Opens a menu of the game, or an empty one for no_menu_record, and returns its handle.
int add_menu(int record, Duplicate duplicate = Duplicate::avoid);

enum class CloseScript { skip, run };

// For these two a slot that holds no menu is a script error.
void remove_menu(int slot, CloseScript close_script);
void bring_menu_forward(int slot);

// From the top down, without close scripts.
void close_all_menus();

// All three hold when no menu is open.
bool top_menu_allows_gameplay();
bool top_menu_allows_walking();
bool main_menu_allowed();

// Disables and hides items as their tags and the map now demand.
void refresh_menu_item_visibility();

// Fits every cursor that needs a refresh to its menu.
void refresh_menu_cursors();

// Handles are never 0 and never used twice in a run. Positions count in display order.
// Slots and positions are -1, and handles 0, for what is not found.
int find_menu_by_record(int record); // the topmost
int find_menu_by_handle(int handle);
int menu_item_index_by_handle(int item_handle, int slot);

struct MenuItemPlace {
    int slot = -1;
    int position = -1;
};

MenuItemPlace find_menu_item_by_handle(int item_handle);

enum class HiddenItems { include, skip };

int menu_item_handle_by_slot(int slot, int position, HiddenItems hidden);
int find_menu_item_by_caption(int slot, std::string_view caption, int start, HiddenItems hidden);

// These return the new handle; the second gives one to each item as well.
int assign_menu_item_handle(MenuItemData& item);
int push_menu_handles(MenuData& menu);
