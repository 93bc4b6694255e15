/*
 * Runs the equipment screen as two modes over one state: choosing a place, and choosing an item
 * for it. Whether the optional item cursor is set decides which mode gets the keys and which list
 * is drawn. The candidates are inventory slot numbers, so they have to be listed again after each
 * change of hero or equipment. The changes themselves go through change_equipment, and the stats
 * shown beside an open item list through equipment_preview.
 */
#include "menus/party/equip_screen.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "gamedata/global_texts.h"
#include "gamedata/items.h"
#include "gamedata/record_names.h"
#include "graphics/font.h"
#include "graphics/input/player_controls.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/list_keys.h"
#include "menus/party/active_heroes.h"
#include "menus/party/equip_rules.h"
#include "menus/screen_loop.h"
#include "world/inventory.h"
#include "world/menu_sounds.h"
#include "world/party.h"
#include "world/tags.h"

#include <fmt/core.h>

namespace {

// These follow the rows of the equipment slots.
constexpr int remove_row = equipment_slot_count;
constexpr int exit_row = remove_row + 1;

// One less than the rows on view, because draw_items includes the row at top + size: from top 0 it
// draws rows 0 to 17.
constexpr int item_page_rows = 17;
constexpr int stats_x = 84;
constexpr int list_x = 236;

struct EquipScreen {
    int slot = 0;
    // The size covers every row, so this list has no need to scroll.
    MenuCursorState places{.last = exit_row, .size = exit_row};
    std::array<std::vector<int>, equipment_slot_count> candidates{}; // inventory slots

    // While the item list is open. Its last row, after the candidates, leaves the place bare.
    std::optional<MenuCursorState> items{};
};

void list_candidates(EquipScreen& equip) {
    for (int place = 0; place < equipment_slot_count; ++place)
        equip.candidates[place] = equippable_slots(equip.slot, place);
}

// Serves both the preview and the final choice, so what the player sees is what gets equipped. The
// row after the candidates is no valid index and gives no item, which means the bare place.
std::optional<int> item_in_row(const EquipScreen& equip, int row) {
    const std::vector<int>& candidates = equip.candidates[equip.places.pt];
    return valid_index(candidates, row) ? std::optional(inventory[candidates[row]].item) : std::nullopt;
}

// A worn item is reason enough to open the list, even without candidates, because the last row can
// take it off.
bool has_choices(const EquipScreen& equip, int place) {
    return !equip.candidates[place].empty() || equipment[equip.slot][place] > 0;
}

void confirm_place(EquipScreen& equip) {
    const int row = equip.places.pt;
    if (row == remove_row) {
        play_cancel_sound();
        // Each place is tried on its own: one whose item finds no room keeps it, and the loop goes
        // on to the next.
        for (int place = 0; place < equipment_slot_count; ++place)
            change_equipment(equip.slot, place, std::nullopt);
        list_candidates(equip);
    } else if (has_choices(equip, row)) {
        // The last row is the number of candidates, not one less: three candidates fill rows 0 to
        // 2, and row 3 leaves the place bare.
        equip.items = {.last = size_of(equip.candidates[row]), .size = item_page_rows};
        play_accept_sound();
    }
    set_item_tags();
}

// False when the screen closes.
bool take_place_keys(EquipScreen& equip) {
    if (pressed(Control::menu))
        return false;
    // Candidates depend on who may wear them, so another hero needs new lists. The item list does
    // not take these keys, so the hero stays the same while it is open.
    if (switch_hero_keys(equip.slot))
        list_candidates(equip);
    menu_sound_on_keys();
    list_cursor_keys_state(equip.places);
    if (!pressed(Control::use))
        return true;
    if (equip.places.pt == exit_row)
        return false;
    confirm_place(equip);
    return true;
}

// False when the list closes.
bool take_item_keys(EquipScreen& equip, MenuCursorState& items) {
    if (pressed(Control::menu)) {
        play_cancel_sound();
        return false;
    }
    menu_sound_on_keys();
    list_cursor_keys_state(items);
    if (!pressed(Control::use))
        return true;
    // The item number is taken out before the change, since equipping alters the inventory that
    // the row refers to.
    const std::optional<int> item = item_in_row(equip, items.pt);
    // The change is tried in either case, as it stands first in the condition. The accept sound is
    // for an item put on; baring the place or finding no room gives the cancel sound.
    if (change_equipment(equip.slot, equip.places.pt, item) && item)
        play_accept_sound();
    else
        play_cancel_sound();
    // The change may have emptied or filled inventory slots, so the old slot numbers no longer
    // hold.
    list_candidates(equip);
    return false;
}

// False when the screen closes.
bool take_keys(EquipScreen& equip) {
    if (!equip.items)
        return take_place_keys(equip);
    // The cursor is cleared only after the call, which works on a reference into this optional.
    if (!take_item_keys(equip, *equip.items))
        equip.items.reset();
    return true;
}

std::string name_of(int item_plus_one) {
    return item_plus_one > 0 ? item_name(item_plus_one - 1) : "";
}

void draw_stats(int slot, const Stats& changes, const ScreenLoop& screen) {
    for (int stat = 0; stat < stat_count; ++stat) {
        const int y = 42 + 10 * stat;
        const int change = changes[stat];
        // Adds without signed overflow and then applies the stat's cap. A maximum of 20 with a
        // change of -3 is shown as 17, in the disabled color, with -3 after the stat's name.
        const int value = capped_stat(stat, wrapping_add(hero_states[slot].max[stat], change));
        screen.print(stat_name(stat) + (change == 0 ? "" : fmt::format("{:+}", change)), 20, y,
                     ui_color::menu_item);
        screen.print_right(std::to_string(value), 148, y,
                           change < 0 ? ui_color::disabled_item : screen.entry_color(change > 0));
    }
}

std::string place_row_text(const EquipScreen& equip, int row) {
    if (row < equipment_slot_count)
        return name_of(equipment[equip.slot][row]);
    return global_text(row == remove_row ? Text::equip_remove : Text::equip_exit);
}

Ink place_row_ink(const EquipScreen& equip, int row, const ScreenLoop& screen) {
    const bool is_place = row < equipment_slot_count;
    if (row != equip.places.pt) {
        // A place with nothing to put on and nothing to take off gets the box's background color,
        // so that it recedes.
        const bool idle = is_place && !has_choices(equip, row);
        return {ui_color::menu_item, idle ? ui_color::box_background(0) : ui_color::highlight};
    }
    // The selected place does not flash when it has no candidates, although it can still be opened
    // if something is worn there.
    if (is_place && equip.candidates[row].empty())
        return {ui_color::selected_item, ui_color::highlight2};
    return {screen.flashing(ui_color::selected_item), screen.flashing(ui_color::highlight)};
}

void draw_places(const EquipScreen& equip, const ScreenLoop& screen) {
    for (int row = 0; row <= exit_row; ++row) {
        screen.print_plain(pad_string(place_row_text(equip, row), " ", item_name_limit), 204, 45 + 9 * row,
                           place_row_ink(equip, row, screen));
    }
    if (equip.places.pt < equipment_slot_count) {
        const std::string name = equip_slot_name(equip.places.pt);
        centerbox(list_x, 22, text_width(name) + 16, 16, screen_box::inset, screen.page());
        screen.print_centered(name, list_x, 17, ui_color::text);
    }
}

std::string item_row_text(const EquipScreen& equip, int row) {
    const int place = equip.places.pt;
    if (valid_index(equip.candidates[place], row))
        return inventory[equip.candidates[place][row]].caption;
    // The weapon place falls back to the hero's own weapon. Other places, and an own weapon whose
    // name is missing or blank, show the text for nothing.
    const std::string own = place == weapon_slot ? name_of(hero_states[equip.slot].def_wep) : "";
    return pad_string(trim(own).empty() ? global_text(Text::nothing) : own, " ", size_of(empty_slot_caption));
}

void draw_items(const EquipScreen& equip, const MenuCursorState& items, const ScreenLoop& screen) {
    centerbox(list_x, 100, 96, 152, screen_box::inset, screen.page());
    for (int row = items.top; row <= min_int(items.top + items.size, items.last); ++row) {
        const Ink ink = row == items.pt ? Ink{screen.flashing(ui_color::selected_item), ui_color::highlight2}
                                        : Ink{ui_color::menu_item};
        screen.print_plain(item_row_text(equip, row), 192, 28 + glyph_size * (row - items.top), ink);
    }
}

void draw(const EquipScreen& equip, const ScreenLoop& screen) {
    centerbox_fuzzy(screen_middle, 100, 304, 184, screen_box::main, screen.page());
    centerbox(stats_x, 18, 140, 16, screen_box::inset, screen.page());
    centerbox(stats_x, 102, 140, 130, screen_box::inset, screen.page());
    centerbox(list_x, 75, 80, 78, screen_box::inset, screen.page());
    screen.print_centered(hero_names[equip.slot], stats_x, 13, ui_color::text);
    if (equip.items) {
        // Worked out anew in each frame, so the stats follow the item cursor.
        const std::optional<int> item = item_in_row(equip, equip.items->pt);
        draw_stats(equip.slot, equipment_preview(equip.slot, equip.places.pt, item), screen);
        draw_items(equip, *equip.items, screen);
    } else {
        // Empty changes leave each stat without a suffix and in its normal color.
        draw_stats(equip.slot, {}, screen);
        draw_places(equip, screen);
    }
}

} // namespace

void run_equip_menu(int slot) {
    // The slot is used as an index throughout the screen without further checks, so it has to be a
    // filled active slot from the start.
    if (!is_active_hero(slot))
        return;
    EquipScreen equip{.slot = slot};
    // Needed before the first frame, because keys and drawing both read the lists.
    list_candidates(equip);
    ScreenLoop screen;
    screen.open();
    screen.run([&] { return take_keys(equip); }, [&] { draw(equip, screen); });
    forget_use_and_menu();
    play_cancel_sound();
    // Choosing from the item list does not call this by itself, so the tags are set once more on
    // leaving.
    set_item_tags();
}
