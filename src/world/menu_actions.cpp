/*
 * Polls the keys for the top menu and carries out the item that the player or a script chooses.
 * Control runs from tick_menu_keys to activate_menu_item and on to perform, which opens a screen
 * or starts a script at once, but hands back an Aftermath for whatever has to wait. After that
 * come the item's tags, the closing of its menu, the refresh of tags and NPCs, and last a further
 * menu or text box. An action can change the stack on the way, so the menu is remembered by its
 * handle and not by its slot.
 */
#include "world/menu_actions.h"

#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "graphics/audio/audio.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "menus/party/equip_screen.h"
#include "menus/party/hero_picker.h"
#include "menus/party/items_screen.h"
#include "menus/party/spells_screen.h"
#include "menus/party/status_screen.h"
#include "menus/party/team_screen.h"
#include "menus/saves/save_slots.h"
#include "menus/saves/slot_picker.h"
#include "menus/tools/minimap.h"
#include "script/instances.h"
#include "script/world_actions.h"
#include "world/hero_movement.h"
#include "world/main_loop.h"
#include "world/menu_items.h"
#include "world/menu_sounds.h"
#include "world/menu_stack.h"
#include "world/npc_activation.h"
#include "world/party_death.h"
#include "world/quit_prompt.h"
#include "world/tags.h"
#include "world/text_box.h"

#include <algorithm>

namespace {

// What an item leaves to be done once its tags are set and its menu has closed.
struct Aftermath {
    bool refresh_tags = false;
    std::optional<int> menu{};
    std::optional<int> text_box{};
};

void refresh_tags_and_npcs() {
    set_hero_tags();
    set_item_tags();
    update_npc_visibility();
}

CloseScript close_script_for(const MenuItemData& item) {
    return item.skip_close_script ? CloseScript::skip : CloseScript::run;
}

// An item that shows a text box takes the menu out of the way.
Aftermath open_items_screen(const MenuItemData& item) {
    const int box = run_items_menu();
    // Only a box above 0 is passed on from here, whereas a text box item may also start box 0.
    if (box <= 0)
        return {};
    // With close_when_selected set, activate_menu_item closes the menu itself, once the item's
    // tags are applied.
    if (!item.close_when_selected)
        remove_menu(top_menu(), close_script_for(item));
    return {.text_box = box};
}

Aftermath open_hero_screen(Text question, void (*screen)(int slot)) {
    // An empty result means no hero was picked: the screen stays shut and no tags need refreshing.
    const std::optional<int> slot = pick_party_hero_menu(global_text(question));
    if (slot)
        screen(*slot);
    return {.refresh_tags = slot.has_value()};
}

Aftermath open_team_screen(TeamForm form) {
    run_team_menu(form);
    return {.refresh_tags = true};
}

void open_save_screen() {
    if (const int slot = pick_save_slot(PickerMode::save); slot >= 0)
        savegame(slot);
}

void open_load_screen() {
    if (const int slot = pick_save_slot(PickerMode::load); slot >= 0) {
        // The slot is only noted here, not loaded on the spot, and the menus close without running
        // their on-close scripts.
        pending_world_actions.load_slot = slot;
        close_all_menus();
    }
}

Aftermath open_special_screen(const MenuItemData& item) {
    // A subtype that matches no case ends in the empty Aftermath, so the item still applies its
    // tags and can still close its menu.
    switch (static_cast<SpecialScreen>(item.subtype)) {
    case SpecialScreen::items:
        return open_items_screen(item);
    case SpecialScreen::spells:
        return open_hero_screen(Text::whose_spells, run_spells_menu);
    case SpecialScreen::status:
        return open_hero_screen(Text::whose_status, run_status_screen);
    case SpecialScreen::equip:
        return open_hero_screen(Text::equip_whom, run_equip_menu);
    case SpecialScreen::order:
        return open_team_screen(TeamForm::order);
    case SpecialScreen::team:
        return open_team_screen(TeamForm::team);
    case SpecialScreen::order_or_team:
        return open_team_screen(preference(Preference::team_menu_instead_of_order) ? TeamForm::team
                                                                                   : TeamForm::order);
    // The map's permission is not tested here. item_is_disabled in menu_stack.cpp marks such an
    // item as disabled, and tick_menu_keys passes over disabled items.
    case SpecialScreen::map_if_allowed:
    case SpecialScreen::map:
        run_minimap(hero_x[leader], hero_y[leader]);
        break;
    case SpecialScreen::save_if_allowed:
    case SpecialScreen::save:
        open_save_screen();
        break;
    case SpecialScreen::load:
        open_load_screen();
        break;
    case SpecialScreen::quit:
        menu_sound(gen[gen_word::accept_sound]);
        confirm_quit();
        break;
    // can_be_chosen turns volume items away before perform is called; the left and right keys work
    // them instead.
    case SpecialScreen::volume:
        break;
    }
    return {};
}

// Under a menu that stops the game a script runs only once the menu has closed, when the item's handle
// would name nothing. It gets the item's extra values instead.
void start_item_script(const MenuItemData& item, ChosenBy chooser) {
    const RunningScript running =
        chooser == ChosenBy::player ? RunningScript::suspended : RunningScript::calling;
    // It is the top menu that is asked, which need not be the one holding the item when another
    // slot was given.
    if (top_menu_allows_gameplay())
        start_trigger(item.subtype, "menuitem", {item.handle}, running);
    else
        start_trigger(item.subtype, "menuitem", {item.extra[0], item.extra[1], item.extra[2]}, running);
}

Aftermath perform(const MenuItemData& item, ChosenBy chooser) {
    switch (item.type) {
    case MenuItemType::special_screen:
        return open_special_screen(item);
    case MenuItemType::menu:
        // A negative subtype is carried along as it is, and activate_menu_item then opens nothing
        // for it.
        return {.menu = item.subtype};
    case MenuItemType::text_box:
        return {.text_box = item.subtype};
    case MenuItemType::script:
        start_item_script(item, chooser);
        break;
    case MenuItemType::caption:
        break;
    }
    return {};
}

// For an item refused here activate_menu_item returns false before doing anything, so its tags
// stay as they are and its menu stays open.
bool can_be_chosen(const MenuItemData& item) {
    return !item.opens(SpecialScreen::volume) && !is_unselectable_caption(item);
}

// True when the item names any tag.
bool apply_item_tags(const MenuItemData& item) {
    // The order matters when both fields name the same tag: the toggle then acts on what settag
    // has left.
    apply_tag_change(item.settag);
    if (item.togtag > 1)
        set_tag(item.togtag, !tag_is_set(item.togtag));
    // This tells whether a tag was named, not whether its value differs now. A settag of -7 gives
    // true; a settag of 0 with a togtag of 1 gives false.
    return !in_range_int(item.settag, -1, 1) || item.togtag > 1;
}

// Keeps the key that closed a menu from acting on the map as well.
void swallow(Control control) {
    forget_control(control);
    pollkeys();
}

void cancel_top_menu() {
    swallow(Control::menu);
    // Read before remove_menu takes the menu, and this field with it, off the stack. The number is
    // one above the record: 4 opens record 3, and 0 opens nothing.
    const int esc_menu_plus_one = open_menus.back().esc_menu_plus_one;
    remove_menu(top_menu(), CloseScript::run);
    menu_sound(gen[gen_word::cancel_sound]);
    party_dead = party_all_dead();
    refresh_tags_and_npcs();
    if (esc_menu_plus_one > 0)
        add_menu(esc_menu_plus_one - 1);
}

void adjust_volume() {
    // A sixteenth is exact in binary, so repeated steps add no rounding error of their own: 16
    // presses lead from silence to full volume.
    constexpr float step = 0.0625F;
    if (pressed(Control::left))
        song_setvolume(std::max(song_getvolume() - step, 0.0F));
    if (pressed(Control::right))
        song_setvolume(std::min(song_getvolume() + step, 1.0F));
}

} // namespace

void tick_menu_keys() {
    if (open_menus.empty() || open_menus.back().no_controls)
        return;
    // With no_close set the menu key is passed over, and the cursor keys below still work.
    if (pressed(Control::menu) && !open_menus.back().no_close) {
        cancel_top_menu();
        // The stack has changed, so back() may be another menu by now, or there may be none at
        // all.
        return;
    }

    MenuCursorState& state = menu_states.back();
    // last is -1 in a menu without visible items, which leaves nothing to move over or to choose.
    if (state.last < 0)
        return;
    if (move_open_menu_cursor(state))
        menu_sound(gen[gen_word::cursor_sound]);

    // Looked up after the cursor has moved, so a use key pressed in the same tick acts on the item
    // the cursor has arrived at.
    const MenuItemData* item = menu_item_at(open_menus.back(), state.pt);
    if (!item || item->disabled)
        return;
    if (item->opens(SpecialScreen::volume))
        adjust_volume();
    if (pressed(Control::use))
        activate_menu_item(*item, top_menu(), ChosenBy::player);
}

bool move_open_menu_cursor(MenuCursorState& state) {
    const MenuCursorState before = state;
    if (pressed(Control::up))
        state.pt = wrap_add_int(state.pt, state.first, state.last, -1);
    if (pressed(Control::down))
        state.pt = wrap_add_int(state.pt, state.first, state.last, +1);
    // Up and down wrap around, but paging stops at the ends. size is one less than the number of
    // rows, so with 18 rows page down leads from item 0 to item 17, the last one in view.
    if (pressed(Key::page_up))
        state.pt = clamp_int(state.pt - state.size, state.first, state.last);
    if (pressed(Key::page_down))
        state.pt = clamp_int(state.pt + state.size, state.first, state.last);
    if (pressed(Key::home))
        state.pt = state.first;
    if (pressed(Key::end))
        state.pt = state.last;
    // Scrolls just far enough to keep the cursor in view. With size 17 and the cursor on 20, top
    // must lie between 3 and 20, so a top of 0 becomes 3.
    state.top = clamp_int(state.top, state.pt - state.size, state.pt);
    return state.pt != before.pt || state.top != before.top;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the item in the list can vanish with its menu.
bool activate_menu_item(MenuItemData item, int slot, ChosenBy chooser) {
    if (!can_be_chosen(item))
        return false;
    // An invalid slot gives 0, which matches no menu opened by add_menu, as handles start at 1.
    const int menu_handle = valid_index(open_menus, slot) ? open_menus[slot].handle : 0;
    // The action comes before the item's tags, so a screen that it opens still runs under the old
    // ones.
    const Aftermath aftermath = perform(item, chooser);
    const bool tags_changed = apply_item_tags(item);

    if (item.close_when_selected) {
        // The action may have closed the menu already, or moved it to another slot.
        if (const int present_slot = find_menu_by_handle(menu_handle); present_slot >= 0)
            remove_menu(present_slot, close_script_for(item));
        if (chooser == ChosenBy::player)
            swallow(Control::use);
    }
    if (tags_changed || aftermath.refresh_tags)
        refresh_tags_and_npcs();
    if (aftermath.menu && *aftermath.menu >= 0)
        add_menu(*aftermath.menu);
    if (aftermath.text_box && *aftermath.text_box >= 0)
        start_textbox(*aftermath.text_box);
    return true;
}
