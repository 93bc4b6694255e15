/*
 * Sells items from the inventory grid to a shop. The `refused` bits tie the screen together: they
 * block a sale, grey the caption and choose the line of text at the bottom. mark_refused_slots()
 * sets them before the first frame and again after each sale, and nothing clears them. In each
 * frame take_keys() may sell from the slot under the cursor, and draw() then shows the inventory
 * and gold as they stand.
 */
#include "menus/shops/sell_screen.h"

#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "gamedata/record_names.h"
#include "graphics/input/player_controls.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "menus/item_grid.h"
#include "menus/screen_loop.h"
#include "menus/shops/shop_message.h"
#include "menus/shops/trade_texts.h"
#include "world/game_lifecycle.h"
#include "world/inventory.h"
#include "world/menu_sounds.h"

#include <bitset>

namespace {

struct SellScreen {
    Shelves shelves;
    ItemGrid grid{.last = last_inventory_slot()};
    std::bitset<inventory_slot_count> refused{}; // A slot stays refused for the rest of the visit.
    ShopMessage message{};
};

void mark_refused_slots(SellScreen& shop) {
    // `last` is itself a slot, so the loop includes it. Bits are only added here, and empty slots
    // are passed over.
    for (int slot = 0; slot <= shop.grid.last; ++slot) {
        if (inventory[slot].used && sell_offer(shop.shelves, inventory[slot].item).refused)
            shop.refused.set(slot);
    }
}

void sell_from(SellScreen& shop, int slot) {
    // Read before the sale, which may empty the slot.
    const std::string name = item_name(inventory[slot].item);
    // The mark is tested first, so sell() is not tried on a refused slot. A sale that sell()
    // itself turns down ends the same way.
    if (shop.refused[slot] || !sell(shop.shelves, slot)) {
        menu_sound(gen[gen_word::cannot_sell_sound]);
        return;
    }
    menu_sound(gen[gen_word::sell_sound]);
    shop.message = shop_message(global_text(Text::sold) + " " + name);
    mark_refused_slots(shop);
}

// False when the screen closes.
bool take_keys(SellScreen& shop) {
    // Comes before the arrow keys, so the item sold is the one that was highlighted in the last
    // frame, not the one the cursor moves to now.
    if (pressed(Control::use) && inventory[shop.grid.cursor].used)
        sell_from(shop, shop.grid.cursor);
    grid_arrow_keys(shop.grid);
    return !pressed(Control::menu);
}

std::string info_text(const SellScreen& shop) {
    const int slot = shop.grid.cursor;
    if (!inventory[slot].used)
        return "";
    if (shop.refused[slot])
        return global_text(Text::cannot_sell);
    return offer_text(sell_offer(shop.shelves, inventory[slot].item));
}

Ink slot_ink(const SellScreen& shop, int slot, const ScreenLoop& screen) {
    if (slot != shop.grid.cursor)
        return {shop.refused[slot] ? ui_color::disabled_item : ui_color::menu_item};
    // Only the slot under the cursor gets a background. Its text flashes if the item can be sold
    // and stays steady if it is refused.
    return {shop.refused[slot] ? ui_color::money : screen.flashing(ui_color::selected_item),
            ui_color::highlight2};
}

void draw(SellScreen& shop, const ScreenLoop& screen) {
    const ItemGrid& grid = shop.grid;
    centerbox(screen_middle, 92, 304, 176, screen_box::main, screen.page());
    for (int slot = grid.top; slot <= last_cell_shown(grid); ++slot) {
        screen.print_plain(inventory[slot].caption, grid_cell_x(slot), grid_cell_y(grid, slot),
                           slot_ink(shop, slot, screen));
    }
    centerbox_fuzzy(screen_middle, 180, 312, 20, screen_box::inset, screen.page());
    screen.print_centered(info_text(shop), screen_middle, 175, ui_color::text);
    screen.print_right(money_text(gold), 310, 1, ui_color::money);
    draw_shop_message(shop.message, screen);
}

} // namespace

void run_sell_screen(int shop, const ShopDef& definition) {
    SellScreen state{.shelves = open_shelves(shop, definition)};
    mark_refused_slots(state);
    ScreenLoop screen;
    screen.open();
    screen.run([&] { return take_keys(state); }, [&] { draw(state, screen); });
    play_cancel_sound();
}
