/*
 * Shows a shop's items or heroes as a list, with a panel about the entry under the cursor.
 * rebuild_list() picks the entries on offer from the shelves and places the cursor, and
 * update_details() stores in Details what the panel shows, so that drawing need not load the item
 * or hero again. take_keys() refreshes Details when the cursor moves, and rebuilds the list after
 * an attempt to buy, since stock, gold and room in the party may have changed. The screen closes
 * on the menu key or when nothing is left on offer.
 */
#include "menus/shops/buy_hire_screen.h"

#include "foundation/debug_log.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "gamedata/items.h"
#include "graphics/frame_blit.h"
#include "graphics/input/player_controls.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/list_keys.h"
#include "menus/screen_loop.h"
#include "menus/shops/shop_message.h"
#include "menus/shops/trade_texts.h"
#include "world/game_lifecycle.h"
#include "world/menu_sounds.h"
#include "world/party.h"
#include "world/plain_menus.h"
#include "world/walker_drawing.h"

#include <fmt/core.h>

#include <array>

namespace {

// One less than the rows on view: draw_list() goes from top to top + size inclusive, which makes
// 16 rows, at y 15 to 165.
constexpr int page_rows = 15;
constexpr int panel_x = 240;
constexpr int line_height = 10;

// A hero marches on the spot, then swings a weapon. Each step lasts two frames.
constexpr std::array preview_frames{1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2, 2, 3, 3, 0};

// What the panel says about the entry under the cursor.
struct Details {
    TwoLines price{};
    TwoLines description{};
    std::string remark{};
    int in_stock = 0;
    // Set only for a hero who has a picture. The sprite inside may still be null after a failed
    // load.
    std::optional<SpritePair> hero{};
    // Set only for an item that can be equipped; its presence is what makes draw_details() show
    // the party.
    std::optional<ItemDef> equipment{};
};

struct BuyScreen {
    StuffKind kind;
    Shelves shelves;
    std::vector<PlainMenuEntry> rows{}; // `extra` is the entry on the shelves
    MenuCursorState cursor{.size = page_rows};
    Details details{};
    ShopMessage message{};
    // Loaded once, before the list is first built. An empty slot keeps a pair without a sprite.
    std::array<SpritePair, active_party_size> party_pictures{};
};

// A failed load is logged and the pair is returned all the same, so callers test `sprite` before
// they draw.
SpritePair load_battle_picture(SpriteChoice choice, std::string_view whose, int number) {
    SpritePair pair;
    load_sprite_pair(pair, sprite_type::hero, choice.picture, choice.palette);
    if (!pair.sprite)
        debug("Couldn't load hero sprite: {}#{}", game_lump(".pt0"), choice.picture);
    if (!pair.palette)
        debug("Failed to load palette for {} (#{})", whose, number);
    return pair;
}

// When no row is enabled the cursor rests on the blank row, which has no caption and stands for entry 0.
PlainMenuEntry row_under_cursor(const BuyScreen& shop) {
    return valid_index(shop.rows, shop.cursor.pt) ? shop.rows[shop.cursor.pt]
                                                  : PlainMenuEntry{.enabled = false};
}

void describe_item(Details& details, int number) {
    const ItemDef item = load_item(number);
    details.description = split_description(item.info);
    // An equip_kind of 1 gives place 0, the first slot. A kind of 0 gives -1, which sets neither
    // the remark nor the preview. A kind beyond the equipment slots has no slot name to show, but
    // still previews who can equip it.
    const int place = static_cast<int>(item.equip_kind) - 1;
    if (in_range_int(place, 0, equipment_slot_count - 1))
        details.remark = global_text(Text::equip_line) + " " + equip_slot_name(place);
    if (place >= 0)
        details.equipment = item;
}

void describe_hero(Details& details, int hero) {
    const SpriteChoice picture = loadherodata(hero).battle;
    // A hero without a picture gets no preview box, though the failed load is still logged.
    SpritePair preview = load_battle_picture(picture, "hireable hero", picture.palette);
    if (picture.picture != no_picture)
        details.hero = std::move(preview);
    details.remark = fmt::format("{} {}", advertised_hp(hero), global_text(Text::hp));
    // A hero has no description of their own here, so the line is free for this notice.
    if (!room_to_hire())
        details.description.first = global_text(Text::no_room_in_party);
}

void update_details(BuyScreen& shop) {
    const int entry = row_under_cursor(shop).extra;
    // The blank row leads to entry 0, which exists because rebuild_list() calls this only with
    // something on offer, and take_keys() only once a list has been built.
    const ShopStuff& stuff = shop.shelves.stuff[entry];
    // The whole struct is replaced, so no remark or preview of the previous entry lingers.
    shop.details = {.price = split_price_text(price_text(stuff, shop.kind)),
                    .in_stock = stock_left(shop.shelves, entry)};
    if (stuff.kind == StuffKind::hero)
        describe_hero(shop.details, stuff.id);
    else
        describe_item(shop.details, stuff.id);
}

// False when nothing is on offer.
bool rebuild_list(BuyScreen& shop) {
    shop.rows.clear();
    for (int entry = 0; entry < size_of(shop.shelves.stuff); ++entry) {
        const ShopStuff& stuff = shop.shelves.stuff[entry];
        // Skipped entries make rows and shelf entries differ: if entry 1 of three is not on offer,
        // row 1 carries extra 2. What is on offer but cannot be bought is listed as disabled.
        if (is_on_offer(shop.shelves, entry, shop.kind))
            plainmenu_append(shop.rows, {.caption = stuff.name, .enabled = can_buy(stuff), .extra = entry});
    }
    if (shop.rows.empty())
        return false;
    // Must come before update_details(), which reads the row at the cursor. After a purchase the
    // old position may lie past the end of the list or on a row that is now disabled.
    plainmenu_init_cursor(shop.cursor, shop.rows);
    update_details(shop);
    return true;
}

void purchase(BuyScreen& shop) {
    const PlainMenuEntry row = row_under_cursor(shop);
    const bool hiring = shop.kind == StuffKind::hero;
    // The blank row counts as disabled too, so pressing use when nothing can be bought ends here,
    // with stock and gold untouched.
    if (!row.enabled) {
        menu_sound(gen[gen_word::cannot_buy_sound]);
        const std::string refusal = global_text(hiring ? Text::cannot_hire : Text::cannot_afford);
        shop.message = shop_message(refusal + " " + row.caption, screen_box::warning);
        return;
    }
    menu_sound(gen[hiring ? gen_word::hire_sound : gen_word::buy_sound]);
    // buy() takes the entry on the shelves, not the position in the list.
    buy(shop.shelves, row.extra);
    shop.message = shop_message(hiring ? row.caption + " " + global_text(Text::joined)
                                       : global_text(Text::purchased) + " " + row.caption);
}

int preview_frame(const ScreenLoop& screen) {
    // Counts 1 and 2 give step 1, counts 3 and 4 give step 2, and counts 31 and 32 give step 0
    // again, so the sixteen steps take 32 frames.
    return preview_frames[(screen.frames() + 1) / 2 % size_of(preview_frames)];
}

void draw_wearers(const BuyScreen& shop, const ItemDef& item, const ScreenLoop& screen) {
    for (int slot = 0; slot < active_party_size; ++slot) {
        const int x = 169 + 36 * slot;
        // The slot is tested first, so can_equip() is not asked about an empty one. party_slots
        // holds the hero's number plus 1, hence the subtraction.
        const bool fits = slot_has_hero(slot) && can_equip(item, party_slots[slot] - 1);
        const int style = fits ? screen_box::inset : screen_box::main;
        // edgeboxstyle() counts styles from 0 and screen_box from 1, so inset goes in as 3.
        edgeboxstyle(x, 128, 34, 44, style - 1, screen.page(), {.no_border = true});
        // An empty slot, and a picture that did not load, show only the box.
        if (shop.party_pictures[slot].sprite) {
            draw_sprite(shop.party_pictures[slot], fits ? preview_frame(screen) : 0, x + 1, 130,
                        screen.page());
        }
    }
}

void draw_details(const BuyScreen& shop, const ScreenLoop& screen) {
    const Details& details = shop.details;
    int y = 30;
    screen.print_centered(row_under_cursor(shop).caption, panel_x, y, ui_color::menu_item);
    // Moves y down only for a line that has text, so an absent line leaves no gap: with no
    // description, the remark takes y 40, right below the name.
    const auto add_line = [&](std::string_view text, int color) {
        if (!text.empty())
            screen.print_centered(text, panel_x, y += line_height, color);
    };
    add_line(details.description.first, ui_color::disabled_item);
    add_line(details.description.second, ui_color::disabled_item);
    add_line(details.remark, ui_color::menu_item);
    if (details.in_stock > 0)
        add_line(fmt::format("{} {} ", details.in_stock, global_text(Text::in_stock)), ui_color::menu_item);

    if (details.hero) {
        // The box spans x 222 to 258 and y 108 to 152, which puts the sprite 2 pixels inside its
        // corner. The box appears even when the sprite failed to load.
        centerbox(panel_x, 130, 36, 44, screen_box::inset, screen.page());
        if (details.hero->sprite)
            draw_sprite(*details.hero, preview_frame(screen), 224, 110, screen.page());
    }
    if (details.equipment)
        draw_wearers(shop, *details.equipment, screen);
}

void draw_list(const BuyScreen& shop, const ScreenLoop& screen) {
    const MenuCursorState& cursor = shop.cursor;
    for (int row = cursor.top; row <= min_int(cursor.top + cursor.size, cursor.last); ++row) {
        int color = screen.entry_color(row == cursor.pt);
        // Under the cursor a disabled row still flashes, but from menu_item instead of
        // selected_item, which tells it from a row that can be bought.
        if (!shop.rows[row].enabled)
            color = row == cursor.pt ? screen.flashing(ui_color::menu_item) : ui_color::disabled_item;
        screen.print(shop.rows[row].caption, 10, 15 + line_height * (row - cursor.top), color);
    }
}

void draw_price(const TwoLines& price, const ScreenLoop& screen) {
    if (price.first.empty())
        return;
    // One line gives a box 14 high with its text at y 182. Two lines give a box 24 high around the
    // same centre, with text at 177 and 187.
    const int extra_height = price.second.empty() ? 0 : line_height;
    centerbox(screen_middle, 187, text_width(price.first) + 8, 14 + extra_height, screen_box::main,
              screen.page());
    screen.print_centered(price.first, screen_middle, 182 - extra_height / 2, ui_color::text);
    screen.print_centered(price.second, screen_middle, 187, ui_color::text);
}

void draw(BuyScreen& shop, const ScreenLoop& screen) {
    const std::string money = money_text(gold);
    centerbox(80, 94, 150, 168, screen_box::main, screen.page());
    centerbox(panel_x, 94, 150, 168, screen_box::main, screen.page());
    centerbox(panel_x, 19, text_width(money) + 8, 14, screen_box::inset, screen.page());
    screen.print_centered(money, panel_x, 14, ui_color::text);
    draw_details(shop, screen);
    draw_list(shop, screen);
    draw_price(shop.details.price, screen);
    // Drawn last, so that the message lies over the panels.
    draw_shop_message(shop.message, screen);
}

// The cursor is on the blank row only while no row is enabled, and it stays there whatever keys are pressed.
bool move_cursor(MenuCursorState& cursor) {
    return cursor.pt != -1 && list_cursor_keys_state(cursor);
}

// False when the screen closes.
bool take_keys(BuyScreen& shop) {
    menu_sound_on_keys();
    // Comes before the use key is handled, so a press in the same frame buys the row that the
    // cursor has just reached.
    if (move_cursor(shop.cursor))
        update_details(shop);
    if (pressed(Control::menu))
        return false;
    if (!pressed(Control::use))
        return true;
    purchase(shop);
    // Returns false once the last thing on offer has gone, which closes the screen.
    return rebuild_list(shop);
}

} // namespace

void run_buy_hire_screen(int shop, StuffKind kind, const ShopDef& definition) {
    BuyScreen state{.kind = kind, .shelves = open_shelves(shop, definition)};
    for (int slot = 0; slot < active_party_size; ++slot) {
        if (slot_has_hero(slot))
            state.party_pictures[slot] = load_battle_picture(hero_states[slot].in_battle, "hero", slot);
    }
    // With nothing on offer no screen is made, but the cancel sound and the reload below still
    // happen.
    if (rebuild_list(state)) {
        ScreenLoop screen;
        screen.open();
        screen.run([&] { return take_keys(state); }, [&] { draw(state, screen); });
    }
    play_cancel_sound();
    // Hiring may have added a hero to the party, whose walking picture is not loaded yet.
    reload_party_walkabouts();
}
