// The menus that a game defines in "menus.bin" and "menuitem.bin", as stored and as held while open.
#pragma once

#include <array>
#include <string>
#include <vector>

constexpr int menu_name_limit = 20;
constexpr int menu_caption_limit = 38;

enum class MenuItemType { caption, special_screen, menu, text_box, script };

// The subtypes of a special_screen item.
enum class SpecialScreen {
    items,
    spells,
    status,
    equip,
    order,
    team,
    order_or_team, // as the game's general data says
    map_if_allowed,
    save_if_allowed,
    load,
    quit,
    volume,
    map,
    save,
};

// The subtype of a caption item that cannot be chosen.
constexpr int unselectable_caption = 1;

struct MenuItemData {
    std::string caption{}; // when empty, the action gives one
    MenuItemType type = MenuItemType::caption;
    int subtype = 0; // the screen, menu, text box or script
    int tag1 = 0;    // tag conditions that enable the item, of which 0 holds
    int tag2 = 0;
    int settag = 0;             // on use: above 1 sets that tag, below -1 clears its negation
    int togtag = 0;             // on use: above 1 flips that tag
    std::array<int, 3> extra{}; // the arguments of a script
    bool hide_if_disabled = false;
    bool close_when_selected = false;
    bool skip_close_script = false;

    // Not stored.
    int handle = 0;
    bool disabled = false;

    bool hidden() const { return disabled && hide_if_disabled; }
    bool opens(SpecialScreen screen) const {
        return type == MenuItemType::special_screen && subtype == static_cast<int>(screen);
    }
    bool operator==(const MenuItemData&) const = default;
};

// Which point of the box lies at the menu's offset. Other values act as `start`, the left or top edge.
enum class MenuAnchor { start = -1, centre = 0, end = 1 };

enum class MenuTextAlign { left = -1, centre = 0, right = 1 };

// The record number of a menu that was made during play.
constexpr int no_menu_record = -1;

struct MenuBox {
    int x = 0;
    int y = 0;
    int wide = 0;
    int high = 0;

    bool operator==(const MenuBox&) const = default;
};

struct MenuData {
    std::string name{};
    int box_style = 0;
    int text_color = 0; // 0: the interface's colour for menu items
    int max_rows = 0;   // 0: as many as fit
    int offset_x = 0;   // from the centre of the screen
    int offset_y = 0;
    MenuAnchor anchor_x = MenuAnchor::centre;
    MenuAnchor anchor_y = MenuAnchor::centre;
    MenuTextAlign text_align = MenuTextAlign::centre;
    int min_chars = 0;
    int max_chars = 0; // 0: captions are not cut
    int border = 0;
    int on_close_script = 0;
    int esc_menu_plus_one = 0; // opened when this one is cancelled

    bool translucent = false;
    bool no_scrollbar = false;
    bool allow_gameplay = false;
    bool suspend_player = false;
    bool no_box = false;
    bool no_close = false;
    bool no_controls = false;
    bool prevent_main_menu = false;
    bool advance_text_box = false;

    // The items in their own order, which hiding does not disturb.
    std::vector<MenuItemData> item_list{};

    // Indices into item_list, one for each item: the visible ones, then the hidden ones.
    std::vector<int> display_order{};

    // Not stored.
    int record = no_menu_record;
    int handle = 0;
    bool edit_mode = false;
    MenuBox box{}; // worked out at each drawing

    bool operator==(const MenuData&) const = default;
};

// The item at a position of the display order, or null. It lasts until the list changes.
MenuItemData* menu_item_at(MenuData& menu, int position);
const MenuItemData* menu_item_at(const MenuData& menu, int position);

// Rebuilds the display order.
void SortMenuItems(MenuData& menu);

// Leaves only the edit mode and the box as they were.
void ClearMenuData(MenuData& menu);
void DeleteMenuItems(MenuData& menu);

// Leaves the handle and the disabled state.
void ClearMenuItem(MenuItemData& item);

// The flags as the one word that files and scripts see.
int PackMenuBits(const MenuData& menu);
void UnpackMenuBits(MenuData& menu, int bits);
int PackMenuItemBits(const MenuItemData& item);
void UnpackMenuItemBits(MenuItemData& item, int bits);

// The menu of games that define none.
MenuData default_main_menu();

struct MenuFiles {
    std::string menus{};
    std::string items{};
};

// The two files of the game being played.
MenuFiles game_menu_files();

enum class MenuItems { load, skip };

// A menu that the game does not have is blank. Loading items corrects, and saving them may raise, the
// general data's last menu item.
MenuData LoadMenuData(const MenuFiles& files, int record, MenuItems items = MenuItems::load);
void LoadMenuItems(const MenuFiles& files, MenuData& menu, int record);
bool SaveMenuData(const MenuFiles& files, const MenuData& menu, int record);
bool SaveMenuItems(const MenuFiles& files, const MenuData& menu, int record);
