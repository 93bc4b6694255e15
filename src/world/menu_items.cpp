/*
 * Keeps a menu's items and their display order in step, fits the cursor to the visible items and
 * works out captions. display_order holds indexes into item_list, so removing or swapping items
 * has to be followed by SortMenuItems. Drawing, measuring and searching by caption all go through
 * menuitem_caption, and so agree on the text.
 */
#include "world/menu_items.h"

#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "foundation/text_cache.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "gamedata/record_names.h"
#include "world/text_inserts.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

// Used for the cursor when a menu's max_rows is 0.
constexpr int default_menu_rows = 18;
constexpr int cached_menu_names = 32;

TextCache menu_names(cached_menu_names);

std::string action_caption(const MenuItemData& item, bool edit_mode) {
    switch (item.type) {
    case MenuItemType::special_screen:
        return special_screen_caption(item.subtype, edit_mode);
    case MenuItemType::menu: {
        const std::string name = menu_name(item.subtype);
        // An unnamed menu still gets a caption: record 7 becomes "Menu 7".
        return name.empty() ? fmt::format("Menu {}", item.subtype) : name;
    }
    case MenuItemType::text_box:
        return fmt::format("Text Box {}", item.subtype);
    case MenuItemType::script:
        return script_name(item.subtype);
    case MenuItemType::caption:
        break;
    }
    return {};
}

} // namespace

// Callers take positions 0 to count - 1 for the visible items, which relies on hidden ones
// standing last in display_order.
int menu_visible_count(const MenuData& menu) {
    return static_cast<int>(std::count_if(menu.item_list.begin(), menu.item_list.end(),
                                          [](const MenuItemData& item) { return !item.hidden(); }));
}

bool is_unselectable_caption(const MenuItemData& item) {
    return item.type == MenuItemType::caption && item.subtype == unselectable_caption;
}

void menu_init_cursor(MenuCursorState& state, const MenuData& menu) {
    // The clamp keeps any number a script may have written small enough for the sums below.
    const int rows = menu.max_rows == 0 ? default_menu_rows : clamp_int(menu.max_rows, int16_min, int16_max);
    state.first = 0;
    state.last = menu_visible_count(menu) - 1;
    state.size = rows - 1;
    // In a menu without visible items last is -1, below first. Taking the minimum last makes the
    // cursor -1 then, which stands for no selection.
    state.pt = min_int(max_int(state.pt, state.first), state.last);
    if (state.pt != -1)
        state.top = clamp_int(state.top, state.pt - state.size, state.pt);
    // Keeps the last page full where it can. With 30 visible items and 18 rows, last is 29 and
    // size 17, so top is at most 12.
    state.top = clamp_int(state.top, 0, max_int(state.last - state.size, 0));
}

int menu_append_item(MenuData& menu, std::string_view caption, MenuItemType type, int subtype) {
    const int index = size_of(menu.item_list);
    // Steps back over the hidden items at the end. With two visible items and then a hidden one,
    // the new item takes position 2 and the hidden one moves to 3.
    auto place = menu.display_order.end();
    while (place != menu.display_order.begin() && menu.item_list[*(place - 1)].hidden())
        --place;
    // index already names the item that push_back is about to add.
    menu.display_order.insert(place, index);
    menu.item_list.push_back({.caption = std::string(caption), .type = type, .subtype = subtype});
    return index;
}

void menu_remove_item(MenuData& menu, int position) {
    if (!valid_index(menu.display_order, position))
        return;
    // Later items move down by one, so the indexes in display_order are out of date until
    // SortMenuItems has run. The cursor is not adjusted here.
    menu.item_list.erase(menu.item_list.begin() + menu.display_order[position]);
    SortMenuItems(menu);
}

void menu_swap_items(MenuData& menu_a, int position_a, MenuData& menu_b, int position_b) {
    MenuItemData* a = menu_item_at(menu_a, position_a);
    MenuItemData* b = menu_item_at(menu_b, position_b);
    if (!a || !b)
        return;
    // The whole item is exchanged, handle included, so a handle follows its item into the other
    // menu. Both places may lie in the same menu.
    std::swap(*a, *b);
    SortMenuItems(menu_a);
    SortMenuItems(menu_b);
}

std::string menuitem_caption(const MenuItemData& item, const MenuData& menu) {
    std::string caption = item.caption.empty() ? action_caption(item, menu.edit_mode) : item.caption;
    if (menu.edit_mode && trim(caption).empty())
        caption = "[BLANK]";
    // Inserts are expanded before the cut, so max_chars counts the characters as they are shown.
    caption = expand_text_inserts(caption);

    if (menu.max_chars <= 0 || size_of(caption) <= menu.max_chars)
        return caption;
    // Text aligned to the right keeps its end. With max_chars 4, "Potion" becomes "tion" there and
    // "Poti" otherwise.
    const int start = menu.text_align == MenuTextAlign::right ? size_of(caption) - menu.max_chars : 0;
    return caption.substr(start, menu.max_chars);
}

std::string special_screen_caption(int subtype, bool edit_mode) {
    // The notes tell an editing user what the screen depends on; outside edit mode the plain text
    // is returned.
    const auto noted = [edit_mode](Text text, const char* note) {
        return global_text(text) + (edit_mode ? note : "");
    };
    switch (static_cast<SpecialScreen>(subtype)) {
    case SpecialScreen::items:
        return global_text(Text::items);
    case SpecialScreen::spells:
        return global_text(Text::spells);
    case SpecialScreen::status:
        return global_text(Text::status);
    case SpecialScreen::equip:
        return global_text(Text::equip);
    case SpecialScreen::order:
        return global_text(Text::order);
    case SpecialScreen::team:
        return global_text(Text::team);
    case SpecialScreen::order_or_team:
        return noted(preference(Preference::team_menu_instead_of_order) ? Text::team : Text::order,
                     " [general bitset]");
    case SpecialScreen::map_if_allowed:
        return noted(Text::map, " [if allowed by map]");
    case SpecialScreen::save_if_allowed:
        return noted(Text::save, " [if allowed by map]");
    case SpecialScreen::load:
        return "Load";
    case SpecialScreen::quit:
        return global_text(Text::quit);
    case SpecialScreen::volume:
        return global_text(Text::volume);
    case SpecialScreen::map:
        return global_text(Text::map);
    case SpecialScreen::save:
        return global_text(Text::save);
    }
    return {};
}

std::string menu_name(int record) {
    std::string name = string_cache_lookup(menu_names, record, opened_game_tag());
    // Empty stands for not cached. Empty names are not stored either, so an unnamed record is
    // loaded again at each call.
    if (name.empty()) {
        name = LoadMenuData(game_menu_files(), record, MenuItems::skip).name;
        if (!name.empty())
            string_cache_add(menu_names, record, name);
    }
    return name;
}
