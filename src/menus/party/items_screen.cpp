/*
 * Runs the item grid, in which a slot is picked up and then swapped, used or thrown away. Each
 * frame takes the keys first and then draws, unless the screen is closing or a text box is due.
 * The usable and kept flags run parallel to the inventory, so whatever moves or empties a slot has
 * to keep them in step. A successful use sets a flag that repeats it in the next frame, until the
 * player cancels or the stack is gone.
 */
#include "menus/party/items_screen.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "gamedata/global_texts.h"
#include "gamedata/items.h"
#include "gamedata/record_names.h"
#include "graphics/font.h"
#include "graphics/input/player_controls.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/scrollbar.h"
#include "menus/item_grid.h"
#include "menus/party/item_use.h"
#include "menus/screen_loop.h"
#include "world/inventory.h"

#include <fmt/core.h>

#include <utility>

namespace {

// The cells of the row above the inventory.
constexpr int done_cell = -3;
constexpr int autosort_cell = -2;
constexpr int trash_cell = -1;
constexpr std::array command_texts{Text::items_done, Text::items_autosort, Text::items_trash};

// An empty slot is never marked usable, which autosort and use_slot both rely on.
struct ItemsScreen {
    ItemGrid grid{.first = done_cell, .last = last_inventory_slot()};
    std::optional<int> held{}; // the slot picked up, to be moved, used or thrown away
    std::array<bool, inventory_slot_count> usable{};
    std::array<bool, inventory_slot_count> kept{};
    bool repeating = false; // The slot under the cursor is used again in the next frame.
    bool closing = false;
    int text_box = 0;
};

// Empty slots are passed over and keep the false flags they were created with.
void classify_slots(ItemsScreen& items) {
    for (int slot = 0; slot <= items.grid.last; ++slot) {
        if (!inventory[slot].used)
            continue;
        const ItemDef item = load_item(inventory[slot].item);
        items.usable[slot] = usable_outside_battle(item);
        items.kept[slot] = item.use == ItemUse::kept;
    }
}

std::string info_text(const ItemsScreen& items) {
    const int cursor = items.grid.cursor;
    if (cursor >= 0)
        return inventory[cursor].used ? item_info(inventory[cursor].item) : "";
    // Over the trash cell the line names what would be thrown away, so it needs a held slot with
    // an item in it.
    if (cursor != trash_cell || !items.held || !inventory[*items.held].used)
        return "";
    const std::string discard = global_text(Text::discard) + " " + inventory[*items.held].caption;
    return items.kept[*items.held] ? fmt::format("{} {}!", global_text(Text::cannot_discard), discard)
                                   : discard;
}

std::string cell_text(int cell) {
    if (cell >= 0)
        return inventory[cell].caption;
    // Command cells start at -3, so subtracting that gives the indices 0 to 2.
    return pad_string(global_text(command_texts[cell - done_cell]), " ", size_of(empty_slot_caption));
}

Ink cell_ink(const ItemsScreen& items, int cell, const ScreenLoop& screen) {
    const bool under_cursor = cell == items.grid.cursor;
    // While nothing is held, the empty optional equals no cell.
    if (cell == items.held)
        return {screen.entry_color(under_cursor), screen.flashing(ui_color::highlight)};
    // Negative cells are commands, always usable and never kept; testing the sign first keeps them
    // from indexing the flags.
    const bool usable = cell < 0 || items.usable[cell];
    const bool kept = cell >= 0 && items.kept[cell];
    // Being kept outranks being usable in the choice of color, here as well as away from the
    // cursor.
    if (under_cursor)
        return {kept ? ui_color::money : usable ? ui_color::text : ui_color::menu_item, ui_color::highlight2};
    return {kept ? ui_color::selected_disabled : usable ? ui_color::menu_item : ui_color::disabled_item};
}

void draw(const ItemsScreen& items, const ScreenLoop& screen) {
    const ItemGrid& grid = items.grid;
    const int height = min_int(180, glyph_size * ((grid.last + 1) / grid_columns) + 20);
    edgeboxstyle(8, 5, 304, height, screen_box::main - 1, screen.page());
    for (int cell = grid.top; cell <= last_cell_shown(grid); ++cell) {
        screen.print_plain(cell_text(cell), grid_cell_x(cell), grid_cell_y(grid, cell),
                           cell_ink(items, cell, screen));
    }
    centerbox_fuzzy(screen_middle, 192, 312, 16, screen_box::inset, screen.page());
    screen.print_centered(info_text(items), screen_middle, 187, ui_color::text);

    // Rounds down so that all three commands share row -1. Plain division would give -1 / 3 = 0
    // and put the trash cell in the first inventory row.
    const auto row = [](int cell) { return floor_div(cell, grid_columns); };
    const MenuCursorState rows{.pt = row(grid.cursor),
                               .top = row(grid.top),
                               .first = row(grid.first),
                               .last = row(grid.last),
                               .size = grid_rows_shown - 1};
    draw_scrollbar_state(rows, {.x = 20, .y = 12, .width = 287, .height = 168}, screen_box::main - 1,
                         screen.page());
}

// Swaps the wanted slots to the front, in their order; the others end up wherever those came from.
bool swap_to_front(ItemsScreen& items, const auto& wanted) {
    // Everything between front and the scanned slot is unwanted, so a swap only sends back a slot
    // already passed over. With slots 0, 2 and 3 wanted, 2 goes to 1 and 3 goes to 2.
    bool moved = false;
    int front = 0;
    for (int slot = 0; slot <= items.grid.last; ++slot) {
        if (!wanted(slot))
            continue;
        if (slot != front) {
            swap_inventory_slots(front, slot, items.usable, items.kept);
            moved = true;
        }
        ++front;
    }
    return moved;
}

// Closes the gaps first, then brings usable items forward. The second pass trades places among
// filled slots only, so it opens no new gap. It can reorder the rest: X, Y and a usable Z become
// Z, Y, X.
void autosort(ItemsScreen& items) {
    const bool compacted = swap_to_front(items, [](int slot) { return inventory[slot].used; });
    // Kept in a variable of its own so that this pass runs even when the first has moved
    // something; inside the condition below it would be skipped.
    const bool reordered = swap_to_front(items, [&](int slot) { return items.usable[slot]; });
    if (compacted || reordered)
        play_accept_sound();
    else
        play_cancel_sound();
}

void discard(ItemsScreen& items, int slot) {
    if (inventory[slot].used)
        play_accept_sound();
    // The kept flag needs no clearing, because confirm refuses to discard kept items.
    inventory[slot] = {};
    items.usable[slot] = false;
    items.held.reset();
}

void use_slot(ItemsScreen& items, int slot, const ScreenLoop& screen) {
    // This also ends a repeated use once the stack has run out.
    if (!items.usable[slot])
        return;
    // The target picker opens over this picture.
    draw(items, screen);
    const ItemOutcome outcome = use_inventory_slot(slot);
    items.usable[slot] = !outcome.emptied;
    items.text_box = outcome.text_box;
    // A use that asks for a text box does not repeat, since the screen closes for it.
    items.repeating = outcome.used && outcome.text_box == 0;
}

// A slot is picked up, and then put down on another to swap the two, or on itself to be used.
void confirm_slot(ItemsScreen& items, int slot, const ScreenLoop& screen) {
    // Cleared before anything else, so whether the slot is swapped or used, nothing stays held
    // afterwards.
    const std::optional<int> held = std::exchange(items.held, std::nullopt);
    if (held == slot) {
        use_slot(items, slot, screen);
        return;
    }
    if (held)
        swap_inventory_slots(slot, *held, items.usable, items.kept);
    else
        items.held = slot;
    play_accept_sound();
}

// True when the press has done something that ends this frame's keys. Closing, sorting and a refused
// discard leave the arrows to act as well.
bool confirm(ItemsScreen& items, const ScreenLoop& screen) {
    switch (items.grid.cursor) {
    case done_cell:
        items.closing = true;
        return false;
    case autosort_cell:
        autosort(items);
        return false;
    case trash_cell:
        // A held slot that is empty passes this test and is merely put down, without a sound.
        if (!items.held || items.kept[*items.held])
            return false;
        discard(items, *items.held);
        return true;
    default:
        confirm_slot(items, items.grid.cursor, screen);
        return true;
    }
}

void take_keys(ItemsScreen& items, const ScreenLoop& screen) {
    // The flag is taken down before the use, which sets it again only if it succeeds. The player's
    // keys are not looked at in such a frame.
    if (std::exchange(items.repeating, false)) {
        use_slot(items, items.grid.cursor, screen);
        return;
    }
    if (pressed(Control::menu)) {
        // The first press only puts down what is held; with nothing held the screen closes.
        if (std::exchange(items.held, std::nullopt))
            play_cancel_sound();
        else
            items.closing = true;
    }
    if (pressed(Control::use) && confirm(items, screen))
        return;
    grid_arrow_keys(items.grid);
    grid_page_keys(items.grid);
}

} // namespace

int run_items_menu() {
    ItemsScreen items;
    // Has to come before the first frame, as keys and colors both depend on the flags.
    classify_slots(items);
    ScreenLoop screen;
    screen.open();
    for (;;) {
        screen.begin_frame();
        take_keys(items, screen);
        // Leaves before drawing, so no further frame appears once the screen is done.
        if (items.closing || items.text_box > 0)
            break;
        draw(items, screen);
        screen.end_frame(items.repeating ? Pace::hurry : Pace::wait);
    }
    // The cancel sound belongs to closing by hand; leaving for a text box is silent.
    if (items.text_box == 0)
        play_cancel_sound();
    forget_use_and_menu();
    return items.text_box;
}
