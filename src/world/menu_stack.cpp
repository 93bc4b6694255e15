/*
 * Holds the stack of open menus with a cursor state for each. The two vectors run in parallel,
 * with the top menu in the last slot, so pushes, pops and rotations are done to both and followed
 * by activate_top_cursor. Slots shift when menus close or come forward, while a handle stays with
 * its menu or item. Changed conditions reach the items through refresh_menu_item_visibility, which
 * only marks a cursor as stale; refresh_menu_cursors then fits it to the items.
 */
#include "world/menu_stack.h"

#include "foundation/numbers.h"
#include "script/errors.h"
#include "script/instances.h"
#include "world/current_map.h"
#include "world/menu_items.h"
#include "world/tags.h"
#include "world/text_box.h"

#include <fmt/core.h>

#include <algorithm>

std::vector<MenuData> open_menus;
std::vector<MenuCursorState> menu_states;

namespace {

// Both counters go up before use and are not reset when menus close, so the first handle is 1, and
// 0 can stand for no menu or item.
int last_menu_handle = 0;
int last_item_handle = 0;

bool check_slot(std::string_view operation, int slot) {
    if (valid_index(open_menus, slot))
        return true;
    Scripterr(fmt::format("{}: invalid slot {}", operation, slot), error_level::bad_argument);
    return false;
}

void activate_top_cursor() {
    for (int slot = 0; slot <= top_menu(); ++slot)
        menu_states[slot].active = slot == top_menu();
}

// One reason is enough to disable an item. The plain map and save screens are not held back by the
// map's settings, unlike the two variants named here.
bool item_is_disabled(const MenuItemData& item) {
    return !check_tag_condition(item.tag1, true) || !check_tag_condition(item.tag2, true) ||
           is_unselectable_caption(item) ||
           (item.opens(SpecialScreen::map_if_allowed) && gmap[gmap_word::allow_minimap] == 0) ||
           (item.opens(SpecialScreen::save_if_allowed) && gmap[gmap_word::allow_save] == 0);
}

// True when any item has changed.
bool update_disabled_items(MenuData& menu) {
    bool changed = false;
    for (MenuItemData& item : menu.item_list) {
        const bool disabled = item_is_disabled(item);
        // The loop goes on after the first change, as the marks of the remaining items have to be
        // brought up to date too.
        changed |= item.disabled != disabled;
        item.disabled = disabled;
    }
    return changed;
}

// The position of the first visible item after the given one of the list, else of the last visible item.
int position_after(const MenuData& menu, int list_index) {
    const int visible = menu_visible_count(menu);
    // If items 0, 2 and 5 are visible and item 3 has just been hidden, the answer is position 2,
    // where item 5 stands. This needs the visible items in rising order of index.
    for (int position = 0; position < visible; ++position)
        if (menu.display_order[position] > list_index)
            return position;
    // Gives -1 when nothing is visible, the same value that menu_init_cursor uses for no
    // selection.
    return visible - 1;
}

// Unless its own item goes into hiding the cursor keeps its number, and so may come to rest on another item.
void reorder_items(MenuData& menu, MenuCursorState& state) {
    // Must be read before sorting, which can put another item at the cursor's position.
    const int selected = valid_index(menu.display_order, state.pt) ? menu.display_order[state.pt] : -1;
    SortMenuItems(menu);
    if (selected >= 0 && menu.item_list[selected].hidden())
        state.pt = position_after(menu, selected);
    state.needs_refresh = true;
}

// Null stands for a bad slot, a position without an item, or a hidden item that is to be skipped.
const MenuItemData* find_item(int slot, int position, HiddenItems hidden) {
    const MenuItemData* item =
        valid_index(open_menus, slot) ? menu_item_at(open_menus[slot], position) : nullptr;
    return item && hidden == HiddenItems::skip && item->hidden() ? nullptr : item;
}

int item_count(int slot) {
    return valid_index(open_menus, slot) ? size_of(open_menus[slot].display_order) : 0;
}

} // namespace

int top_menu() {
    return size_of(open_menus) - 1;
}

int add_menu(int record, Duplicate duplicate) {
    // A menu that is already open comes forward as it stands, with its cursor and changes, and is
    // not loaded again. A negative record never counts as a duplicate.
    if (record >= 0 && duplicate == Duplicate::avoid && find_menu_by_record(record) >= 0) {
        bring_menu_forward(find_menu_by_record(record));
        return open_menus.back().handle;
    }
    open_menus.push_back(record == no_menu_record ? MenuData{} : LoadMenuData(game_menu_files(), record));
    menu_init_cursor(menu_states.emplace_back(), open_menus.back());
    activate_top_cursor();
    // The new menu's items get their disabled marks here. If a mark changes, the cursor set up
    // above is flagged for another fitting.
    refresh_menu_item_visibility();
    return push_menu_handles(open_menus.back());
}

void bring_menu_forward(int slot) {
    if (!check_slot("bring_menu_forward", slot))
        return;
    // Menus above the slot move down by one and keep their order: bringing slot 1 of A, B, C, D
    // forward gives A, C, D, B.
    std::rotate(open_menus.begin() + slot, open_menus.begin() + slot + 1, open_menus.end());
    std::rotate(menu_states.begin() + slot, menu_states.begin() + slot + 1, menu_states.end());
    activate_top_cursor();
}

void remove_menu(int slot, CloseScript close_script) {
    if (!check_slot("remove_menu", slot))
        return;
    // From here on back() is the menu to be removed, and pop_back takes off the right one.
    bring_menu_forward(slot);

    if (textbox_waiting && open_menus.back().advance_text_box) {
        // The box's effects can open menus, and close them too.
        const int handle = open_menus.back().handle;
        finish_textbox();
        // The effects have closed this menu already, so nothing is left to remove.
        if (find_menu_by_handle(handle) < 0)
            return;
        bring_menu_forward(find_menu_by_handle(handle));
    }

    if (const int script = open_menus.back().on_close_script; close_script == CloseScript::run && script != 0)
        start_trigger(script, "menu on-close");
    open_menus.pop_back();
    menu_states.pop_back();
    activate_top_cursor();
}

void close_all_menus() {
    // remove_menu can close further menus through a text box, so the next slot is capped by the
    // present top. If only slot 0 is left after slot 3 was removed, the loop goes on with 0 and
    // not with 2.
    for (int slot = top_menu(); slot >= 0; slot = min_int(slot - 1, top_menu()))
        remove_menu(slot, CloseScript::skip);
}

bool top_menu_allows_gameplay() {
    return open_menus.empty() || open_menus.back().allow_gameplay;
}

bool top_menu_allows_walking() {
    return open_menus.empty() || !open_menus.back().suspend_player;
}

// The whole stack is asked, not just its top: a main menu open further down is enough to refuse
// another.
bool main_menu_allowed() {
    return std::none_of(open_menus.begin(), open_menus.end(), [](const MenuData& menu) {
        return menu.record == main_menu || menu.prevent_main_menu;
    });
}

void refresh_menu_item_visibility() {
    for (int slot = 0; slot <= top_menu(); ++slot)
        if (update_disabled_items(open_menus[slot]))
            reorder_items(open_menus[slot], menu_states[slot]);
}

void refresh_menu_cursors() {
    for (int slot = 0; slot <= top_menu(); ++slot) {
        if (menu_states[slot].needs_refresh) {
            menu_states[slot].needs_refresh = false;
            menu_init_cursor(menu_states[slot], open_menus[slot]);
        }
    }
}

// Searches from the top down, so the uppermost menu is found when a record is open more than once.
int find_menu_by_record(int record) {
    for (int slot = top_menu(); slot >= 0; --slot)
        if (open_menus[slot].record == record)
            return slot;
    return -1;
}

int find_menu_by_handle(int handle) {
    for (int slot = 0; slot <= top_menu(); ++slot)
        if (open_menus[slot].handle == handle)
            return slot;
    return -1;
}

int menu_item_index_by_handle(int item_handle, int slot) {
    for (int position = 0; position < item_count(slot); ++position)
        if (menu_item_handle_by_slot(slot, position, HiddenItems::include) == item_handle)
            return position;
    return -1;
}

MenuItemPlace find_menu_item_by_handle(int item_handle) {
    for (int slot = 0; slot <= top_menu(); ++slot)
        if (const int position = menu_item_index_by_handle(item_handle, slot); position >= 0)
            return {.slot = slot, .position = position};
    return {};
}

int menu_item_handle_by_slot(int slot, int position, HiddenItems hidden) {
    const MenuItemData* item = find_item(slot, position, hidden);
    return item ? item->handle : 0;
}

// Captions are compared as shown, with inserts expanded and cut to max_chars, so a shortened
// caption is found only by its short form. Passing the last result plus one as start finds the
// next match.
int find_menu_item_by_caption(int slot, std::string_view caption, int start, HiddenItems hidden) {
    for (int position = max_int(start, 0); position < item_count(slot); ++position) {
        const MenuItemData* item = find_item(slot, position, hidden);
        if (item && menuitem_caption(*item, open_menus[slot]) == caption)
            return position;
    }
    return -1;
}

int assign_menu_item_handle(MenuItemData& item) {
    item.handle = ++last_item_handle;
    return item.handle;
}

int push_menu_handles(MenuData& menu) {
    // Handles follow the display order and not item_list: with an order of 2, 0, 1, item 2 gets
    // the lowest number.
    for (const int index : menu.display_order)
        assign_menu_item_handle(menu.item_list[index]);
    menu.handle = ++last_menu_handle;
    return menu.handle;
}
