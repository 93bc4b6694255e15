/*
 * Runs a shop's menu: the options that its definition turns on, and an Exit row below them.
 * run_shop_menu() keeps a copy of the picture on view and load_shop_options() fills the list.
 * take_keys() then passes control to another screen through run_option(), which returns when that
 * screen is done. Its result says whether the shop stays open, and among the options only the inn
 * can close it, by starting a script.
 */
#include "menus/shops/shop_menu.h"

#include "foundation/numbers.h"
#include "gamedata/global_texts.h"
#include "gamedata/shops.h"
#include "graphics/input/player_controls.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/list_keys.h"
#include "menus/party/equip_screen.h"
#include "menus/party/hero_picker.h"
#include "menus/party/team_screen.h"
#include "menus/saves/save_slots.h"
#include "menus/saves/slot_picker.h"
#include "menus/screen_loop.h"
#include "menus/shops/buy_hire_screen.h"
#include "menus/shops/inn.h"
#include "menus/shops/sell_screen.h"
#include "menus/tools/minimap.h"
#include "script/instances.h"
#include "world/hero_movement.h"
#include "world/menu_sounds.h"
#include "world/party.h"
#include "world/shop_stock.h"

#include <vector>

namespace {

// Indexed by the number of a ShopOption, so the order here must match that enum.
constexpr std::array<Text, shop_option_count> option_captions{
    Text::buy, Text::sell, Text::hire, Text::inn, Text::equip, Text::save, Text::map, Text::team};

// More than the eight options and Exit need. draw() starts at row 0 and takes no account of
// scrolling.
constexpr int page_rows = 22;
constexpr int line_height = 10;

struct ShopMenu {
    int number = 0;
    ShopDef definition{};
    std::vector<ShopOption> options{};
    MenuCursorState cursor{.size = page_rows}; // Its last row, after the options, is "Exit".
    // The page belongs to run_shop_menu(). The inn draws over it as well.
    int background = 0;                        // a page
};

void load_shop_options(ShopMenu& shop) {
    shop.definition = load_shop(shop.number);
    for (int option = 0; option < shop_option_count; ++option) {
        if (shop.definition.options[option])
            shop.options.push_back(static_cast<ShopOption>(option));
    }
    // One past the last option: with only buy and inn turned on, rows 0 and 1 are the options and
    // row 2 is Exit.
    shop.cursor.last = size_of(shop.options);
}

// False when the inn's script has started, which needs the shop out of its way.
bool offer_inn(const ShopMenu& shop) {
    // An unpaid night changes nothing, and the shop stays open.
    if (!run_inn(shop.definition.inn_price, shop.background))
        return true;
    restore_party_stats();
    // A script takes the place of the usual fade. If it does not start, the shop stays open.
    if (shop.definition.inn_script > 0)
        return !start_trigger(shop.definition.inn_script, "inn");
    spend_the_night();
    return true;
}

// False when the shop closes.
bool run_option(const ShopMenu& shop, ShopOption option) {
    switch (option) {
    case ShopOption::buy:
        run_buy_hire_screen(shop.number, StuffKind::item, shop.definition);
        break;
    case ShopOption::sell:
        run_sell_screen(shop.number, shop.definition);
        break;
    case ShopOption::hire:
        run_buy_hire_screen(shop.number, StuffKind::hero, shop.definition);
        break;
    case ShopOption::inn:
        return offer_inn(shop);
    case ShopOption::equip:
        // Tests whether a hero was picked, not the slot's value, so slot 0 counts as a choice.
        if (const std::optional<int> slot = pick_party_hero_menu(global_text(Text::shop_equip_who)))
            run_equip_menu(*slot);
        break;
    case ShopOption::save:
        // Both results besides a slot are negative, so neither leads to a save.
        if (const int slot = pick_save_slot(PickerMode::save); slot >= 0)
            savegame(slot);
        break;
    case ShopOption::map:
        run_minimap(hero_x[leader], hero_y[leader]);
        break;
    case ShopOption::team:
        run_team_menu(TeamForm::team);
        break;
    }
    return true;
}

// False when the shop closes. A shop of one option runs it unasked, and never shows its list.
bool take_keys(ShopMenu& shop) {
    list_cursor_keys_state(shop.cursor);
    menu_sound_on_keys();
    const bool one_option = shop.options.size() == 1;
    const bool chosen = pressed(Control::use) || one_option;
    // Exit has to be caught before the options are indexed, since its row number is one past their
    // end.
    if (pressed(Control::menu) || (chosen && shop.cursor.pt == shop.cursor.last)) {
        play_cancel_sound();
        return false;
    }
    if (!chosen)
        return true;
    const bool stays_open = run_option(shop, shop.options[shop.cursor.pt]);
    // The option's screen has drawn on vpage, and if the shop stays open draw() follows in this
    // same frame, before begin_frame() can wipe the page. This copy also covers the area outside
    // the middle view.
    page_copy(shop.background, vpage);
    // A lone option counts as chosen in every frame, so without this test it would run again and
    // again.
    return stays_open && !one_option;
}

void draw(const ShopMenu& shop, const ScreenLoop& screen) {
    const std::string& name = shop.definition.name;
    // The top edge stays at y 104 and the box grows downwards: three options give a height of 50,
    // with rows at 109 to 139.
    const int height = line_height * shop.cursor.last + 20;
    centerbox(screen_middle, 104 + height / 2, 96, height, screen_box::main, screen.page());
    centerbox(screen_middle, 90, text_width(name) + 8, 16, screen_box::main, screen.page());
    screen.print_centered(name, screen_middle, 85, ui_color::text);
    for (int row = 0; row <= shop.cursor.last; ++row) {
        const Text caption =
            row == shop.cursor.last ? Text::shop_exit : option_captions[static_cast<int>(shop.options[row])];
        screen.print_centered(global_text(caption), screen_middle, 109 + line_height * row,
                              screen.entry_color(row == shop.cursor.pt));
    }
}

} // namespace

void run_shop_menu(int shop) {
    // Saves hold no stock for these, so each visit starts from the default stock.
    if (shop >= saved_shop_count)
        shop_stock(shop) = {};
    // Declared before the menu and the screen, which use this page by its number, so that it
    // outlives both.
    const ScopedPage background(page_clone(vpage));
    ShopMenu menu{.number = shop, .background = background.number()};
    load_shop_options(menu);
    if (!menu.options.empty()) {
        ScreenLoop screen({.honours_fade_in = true});
        screen.open();
        screen.run([&] { return take_keys(menu); }, [&] { draw(menu, screen); });
    }
    // Keeps the press that closed the shop from being acted on again by whatever reads the
    // controls next.
    forget_use_and_menu();
}
