// Commands that open, build, inspect and close menus. Scripts know menus and their items by handles.
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "script/argument_checks.h"
#include "script/commands/families.h"
#include "script/plot_strings.h"
#include "world/menu_actions.h"
#include "world/menu_fields.h"
#include "world/menu_items.h"
#include "world/menu_stack.h"

namespace {

// The menu's slot, or nothing after reporting a bad handle.
std::optional<int> checked_menu(int handle) {
    // Slots are positions in the stack, with the bottom menu at 0, and a handle that no open menu
    // has gives a negative slot. A slot holds only until menus are opened, closed or reordered, so
    // the commands here look it up afresh from the handle and keep none between calls.
    const int slot = find_menu_by_handle(handle);
    return check_menu_handle_arg(slot) ? std::optional(slot) : std::nullopt;
}

// A place is a menu's slot together with the item's position in that menu. The two are checked
// together, and a bad handle is reported here, so callers only have to test for an empty result.
std::optional<MenuItemPlace> checked_item(int handle) {
    const MenuItemPlace place = find_menu_item_by_handle(handle);
    return check_menu_item_handle_arg(place.slot, place.position) ? std::optional(place) : std::nullopt;
}

// Both ends are included: if the last menu is number 4, then 0 to 4 pass and 5 is reported.
bool check_menu_record(int record) {
    return script_arg_check(record, 0, gen[gen_word::last_menu], "menu ID");
}

// Nothing is tested here and the pointer is dereferenced at once, so the place must come from
// checked_item() within the same command. Don't hold on to the reference across anything that
// adds, removes or moves items.
MenuItemData& item_at(MenuItemPlace place) {
    return *menu_item_at(open_menus[place.slot], place.position);
}

// Handle 0 stands for no menu. Callers may pass a slot off either end, such as -1 or one past the
// top, and rely on getting 0 for it.
int handle_in_slot(int slot) {
    return valid_index(open_menus, slot) ? open_menus[slot].handle : 0;
}

HiddenItems hidden_items(bool visible_only) {
    return visible_only ? HiddenItems::skip : HiddenItems::include;
}

// Menus.

int openmenu(int record, bool allow_duplicate) {
    if (!check_menu_record(record))
        return 0;
    return add_menu(record, allow_duplicate ? Duplicate::allow : Duplicate::avoid);
}

// Any other menu would stop the script that is about to fill it.
int createmenu() {
    // With no record behind it the menu starts without contents of its own, and the script fills
    // it through the returned handle.
    const int handle = add_menu(no_menu_record);
    // add_menu() puts the new menu at the end of the stack, so back() is the one just made. Before
    // that call it would be another menu, or nothing at all.
    open_menus.back().allow_gameplay = true;
    return handle;
}

void closemenu(int menu) {
    if (const auto slot = checked_menu(menu))
        remove_menu(*slot, CloseScript::skip);
}

void bringmenuforward(int menu) {
    if (const auto slot = checked_menu(menu))
        bring_menu_forward(*slot);
}

// A step of 1 goes towards the top and -1 towards the bottom. With three menus open, the next one
// after slot 2 would be slot 3, which handle_in_slot() turns into 0; the one before slot 0 ends
// the same way.
template <int step>
int neighbouring_menu(int menu) {
    const auto slot = checked_menu(menu);
    return slot ? handle_in_slot(*slot + step) : 0;
}

int getmenuid(int menu) {
    const auto slot = checked_menu(menu);
    return slot ? open_menus[*slot].record : 0;
}

// A number outside the game's menus is reported, but a good number whose menu isn't open quietly
// gives 0. That lets a script use this to ask whether the menu is open.
int findmenuid(int record) {
    return check_menu_record(record) ? handle_in_slot(find_menu_by_record(record)) : 0;
}

// The field number is passed on as the script gave it; only the menu handle is checked here.
int readmenuint(int menu, int field) {
    const auto slot = checked_menu(menu);
    return slot ? read_menu_int(open_menus[*slot], field) : 0;
}

void writemenuint(int menu, int field, int value) {
    if (const auto slot = checked_menu(menu))
        write_menu_int(open_menus[*slot], field, value);
}

// Changing items.

int addmenuitem(int menu) {
    const auto slot = checked_menu(menu);
    if (!slot)
        return 0;
    // The item starts with an empty caption, which the script can fill in afterwards with
    // "setmenuitemcaption".
    const int index = menu_append_item(open_menus[*slot], "");
    // menu_states runs parallel to open_menus, so one slot serves for both. The flag tells the
    // menu that its items have changed since its state was last worked out.
    menu_states[*slot].needs_refresh = true;
    // The handle must go to the item inside the menu's own list. Given to a copy, it would not be
    // found by later commands.
    return assign_menu_item_handle(open_menus[*slot].item_list[index]);
}

void deletemenuitem(int item) {
    if (const auto place = checked_item(item)) {
        // The item's position is stale after this, but removing an item leaves the stack of menus
        // alone, so the slot is still good for the flag below.
        menu_remove_item(open_menus[place->slot], place->position);
        menu_states[place->slot].needs_refresh = true;
    }
}

// Both handles are looked up before either result is tested, so a script that passes two bad ones
// hears about both. Nothing moves unless both are good.
void swapmenuitems(int first_item, int second_item) {
    const auto first = checked_item(first_item);
    const auto second = checked_item(second_item);
    if (!first || !second)
        return;
    menu_swap_items(open_menus[first->slot], first->position, open_menus[second->slot], second->position);
    // The items may belong to different menus, so both menus are flagged. When it is the same
    // menu, the flag is just set twice.
    menu_states[first->slot].needs_refresh = true;
    menu_states[second->slot].needs_refresh = true;
}

int readmenuitemint(int item, int field) {
    const auto place = checked_item(item);
    return place ? read_menu_item_int(item_at(*place), field) : 0;
}

void writemenuitemint(int item, int field, int value) {
    if (const auto place = checked_item(item))
        write_menu_item_int(item_at(*place), field, value);
}

// The string number is checked only once the item is known to be good. The text comes from
// menuitem_caption(), which is given the menu as well, while "setmenuitemcaption" writes the
// item's caption field directly, so the two need not mirror each other.
void getmenuitemcaption(int item, int string) {
    if (const auto place = checked_item(item); place && check_string_id_arg(string))
        plotstrings[string].text = menuitem_caption(item_at(*place), open_menus[place->slot]);
}

void setmenuitemcaption(int item, int string) {
    if (const auto place = checked_item(item); place && check_string_id_arg(string))
        item_at(*place).caption = plotstrings[string].text;
}

// Finding and choosing items.

int menuitembyslot(int menu, int position, bool visible_only) {
    const auto slot = checked_menu(menu);
    return slot ? menu_item_handle_by_slot(*slot, position, hidden_items(visible_only)) : 0;
}

// Moves by position within the same menu: from position 2, the next item is looked up at 3.
// Whether a hidden item there counts is left to the lookup, which gets the script's choice.
template <int step>
int neighbouring_item(int item, bool visible_only) {
    const auto place = checked_item(item);
    return place ? menu_item_handle_by_slot(place->slot, place->position + step, hidden_items(visible_only))
                 : 0;
}

int parentmenu(int item) {
    const auto place = checked_item(item);
    return place ? handle_in_slot(place->slot) : 0;
}

// A bad handle gives 0, which is also the position of the first item. The report is what tells
// them apart.
int menuitemslot(int item) {
    const auto place = checked_item(item);
    return place ? place->position : 0;
}

// Gives the handle of an item with the wanted caption. A script can walk through several matches
// by passing each result back as after_item.
int findmenuitemcaption(int menu, int string, bool visible_only, int after_item) {
    if (!check_string_id_arg(string))
        return 0;
    const int slot = find_menu_by_handle(menu);
    // The search resumes just behind the given item: after an item at position 3 it starts at 4.
    // An after_item of 0 starts it at the top of the menu.
    const int start = after_item == 0 ? 0 : menu_item_index_by_handle(after_item, slot) + 1;
    // The plain lookup above reports nothing, so this one check covers both the menu and the
    // starting position.
    if (!check_menu_item_handle_arg(slot, start))
        return 0;
    // The search and the final lookup must share this setting, or they could disagree about which
    // items count.
    const HiddenItems hidden = hidden_items(visible_only);
    const int position = find_menu_item_by_caption(slot, plotstrings[string].text, start, hidden);
    return menu_item_handle_by_slot(slot, position, hidden);
}

int selectedmenuitem(int menu) {
    constexpr int whichever_is_on_top = -1;

    // top_menu() gives a bare slot, which becomes a filled optional even when no menu is open.
    // Testing the optional is therefore not enough, and the index is tested as well.
    const auto slot = menu == whichever_is_on_top ? top_menu() : checked_menu(menu);
    if (!slot || !valid_index(menu_states, *slot))
        return 0;
    return menu_item_handle_by_slot(*slot, menu_states[*slot].pt, HiddenItems::skip);
}

// No visibility test is made, so a script can put the cursor on a hidden item. "selectedmenuitem"
// looks the cursor's item up with hidden items skipped.
void selectmenuitem(int item) {
    if (const auto place = checked_item(item)) {
        menu_states[place->slot].pt = place->position;
        menu_states[place->slot].needs_refresh = true;
    }
}

// Activation comes last because choosing an item can open or close menus, after which neither the
// item reference nor the slot may be used.
void usemenuitem(int item) {
    if (const auto place = checked_item(item))
        activate_menu_item(item_at(*place), place->slot, ChosenBy::script);
}

// Each entry ties a script name to a function. "menuisopen" deliberately goes round
// checked_menu(): asking about a menu that has been closed is a normal question and is not
// reported.
constexpr Command commands[] = {
    command("mainmenu", [] { add_menu(main_menu); }),
    command<openmenu>("openmenu"),
    command<createmenu>("createmenu"),
    command<closemenu>("closemenu"),
    command<bringmenuforward>("bringmenuforward"),
    command("topmenu", [] { return handle_in_slot(top_menu()); }),
    command("bottommenu", [] { return handle_in_slot(0); }),
    command<neighbouring_menu<-1>>("previousmenu"),
    command<neighbouring_menu<1>>("nextmenu"),
    command<getmenuid>("getmenuid"),
    command<findmenuid>("findmenuid"),
    command("menuisopen", [](int menu) { return find_menu_by_handle(menu) >= 0; }),
    command<readmenuint>("readmenuint"),
    command<writemenuint>("writemenuint"),

    command<addmenuitem>("addmenuitem"),
    command<deletemenuitem>("deletemenuitem"),
    command<swapmenuitems>("swapmenuitems"),
    command<readmenuitemint>("readmenuitemint"),
    command<writemenuitemint>("writemenuitemint"),
    command<getmenuitemcaption>("getmenuitemcaption"),
    command<setmenuitemcaption>("setmenuitemcaption"),

    command<menuitembyslot>("menuitembyslot"),
    command<neighbouring_item<-1>>("previousmenuitem"),
    command<neighbouring_item<1>>("nextmenuitem"),
    command<parentmenu>("parentmenu"),
    command<menuitemslot>("menuitemslot"),
    command<findmenuitemcaption>("findmenuitemcaption"),
    command<selectedmenuitem>("selectedmenuitem"),
    command<selectmenuitem>("selectmenuitem"),
    command<usemenuitem>("usemenuitem"),
};

} // namespace

// The table lives as long as the program, so the family may refer to it after this returns.
CommandFamily menu_commands() {
    return commands;
}
