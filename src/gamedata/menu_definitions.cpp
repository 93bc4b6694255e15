/*
 * Handles menus in memory: it packs their flags into a word, orders and clears their items, and
 * builds a default main menu. One table of member pointers serves both packing and unpacking, so
 * the two agree on the bits. menu_item_at finds items through display_order, so SortMenuItems must
 * run again after the list or an item's visibility changes.
 */
#include "gamedata/menu_definitions.h"

#include "foundation/numbers.h"

#include <algorithm>
#include <numeric>

namespace {

// In the order of their bits.
constexpr std::array menu_flags = {
    &MenuData::translucent,      &MenuData::no_scrollbar,
    &MenuData::allow_gameplay,   &MenuData::suspend_player,
    &MenuData::no_box,           &MenuData::no_close,
    &MenuData::no_controls,      &MenuData::prevent_main_menu,
    &MenuData::advance_text_box,
};
constexpr std::array item_flags = {
    &MenuItemData::hide_if_disabled,
    &MenuItemData::close_when_selected,
    &MenuItemData::skip_close_script,
};

// A menu with just translucent (bit 0) and allow_gameplay (bit 2) set packs to 5.
int pack_flags(const auto& record, const auto& flags) {
    int bits = 0;
    for (int bit = 0; bit < size_of(flags); ++bit)
        bits |= int{record.*flags[bit]} << bit;
    return bits;
}

// Bits beyond the table are ignored, and so are lost when the record is packed again.
void unpack_flags(auto& record, const auto& flags, int bits) {
    for (int bit = 0; bit < size_of(flags); ++bit)
        record.*flags[bit] = (bits >> bit & 1) != 0;
}

// Both indices are checked, because the order may be out of date after the list has shrunk.
auto item_at(auto& menu, int position) {
    const bool exists = valid_index(menu.display_order, position) &&
                        valid_index(menu.item_list, menu.display_order[position]);
    return exists ? &menu.item_list[menu.display_order[position]] : nullptr;
}

} // namespace

MenuItemData* menu_item_at(MenuData& menu, int position) {
    return item_at(menu, position);
}

const MenuItemData* menu_item_at(const MenuData& menu, int position) {
    return item_at(menu, position);
}

void SortMenuItems(MenuData& menu) {
    std::vector<int>& order = menu.display_order;
    order.resize(menu.item_list.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so both groups keep the list's order: with item 1 of three hidden, the result is 0,
    // 2, 1.
    std::stable_partition(order.begin(), order.end(),
                          [&](int index) { return !menu.item_list[index].hidden(); });
}

void ClearMenuData(MenuData& menu) {
    // The new value is built from the old one before it is assigned. The items, record and handle
    // go back to their defaults.
    menu = {.edit_mode = menu.edit_mode, .box = menu.box};
}

void DeleteMenuItems(MenuData& menu) {
    menu.item_list.clear();
    menu.display_order.clear();
}

void ClearMenuItem(MenuItemData& item) {
    item = {.handle = item.handle, .disabled = item.disabled};
}

int PackMenuBits(const MenuData& menu) {
    return pack_flags(menu, menu_flags);
}

void UnpackMenuBits(MenuData& menu, int bits) {
    unpack_flags(menu, menu_flags, bits);
}

int PackMenuItemBits(const MenuItemData& item) {
    return pack_flags(item, item_flags);
}

void UnpackMenuItemBits(MenuItemData& item, int bits) {
    unpack_flags(item, item_flags, bits);
}

MenuData default_main_menu() {
    using enum SpecialScreen;
    MenuData menu{.min_chars = 14, .translucent = true};
    for (const SpecialScreen screen :
         {items, spells, status, equip, order_or_team, map_if_allowed, save_if_allowed, quit, volume}) {
        menu.item_list.push_back({.type = MenuItemType::special_screen,
                                  .subtype = static_cast<int>(screen),
                                  .hide_if_disabled = screen == map_if_allowed || screen == save_if_allowed});
    }
    // Nothing is disabled yet, so the map and save items count as visible; they move to the end
    // only when disabled and sorted again.
    SortMenuItems(menu);
    return menu;
}
