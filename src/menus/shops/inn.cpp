/*
 * Asks whether to pay for a night, beside a list of the active heroes' hp. In each frame run_inn()
 * lays down the caller's page and draws over it, while take_keys() moves between two rows. On use
 * it takes the gold and closes, closes unpaid, or stays open if the gold falls short.
 * spend_the_night() is a separate step, which run_inn() does not call.
 */
#include "menus/shops/inn.h"

#include "foundation/numbers.h"
#include "gamedata/global_texts.h"
#include "graphics/input/player_controls.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/fades.h"
#include "graphics/widgets/list_keys.h"
#include "menus/screen_loop.h"
#include "menus/shops/trade_texts.h"
#include "world/game_lifecycle.h"
#include "world/inventory.h"
#include "world/main_loop.h"
#include "world/menu_sounds.h"
#include "world/party.h"

#include <fmt/core.h>

namespace {

constexpr int pay_row = 0;
constexpr int cancel_row = 1;
constexpr int line_height = 10;

struct Inn {
    int price = 0;
    MenuCursorState answer{.pt = pay_row, .last = cancel_row, .size = 2};
    bool paid = false;
};

// False when the screen closes.
bool take_keys(Inn& inn) {
    if (pressed(Control::menu)) {
        play_cancel_sound();
        return false;
    }
    menu_sound_on_keys();
    list_cursor_keys_state(inn.answer);
    if (pressed(Control::left) || pressed(Control::right)) {
        play_cursor_sound();
        // With two rows, left and right both mean the other one.
        inn.answer.pt = inn.answer.pt == pay_row ? cancel_row : pay_row;
    }
    if (!pressed(Control::use))
        return true;

    // The exact price is enough: 50 gold pays for a night at 50 and leaves 0.
    inn.paid = inn.answer.pt == pay_row && gold >= inn.price;
    if (inn.paid) {
        // add_gold() takes a change in gold, so the price goes in negated.
        add_gold(wrapping_neg(inn.price));
        play_accept_sound();
        return false;
    }
    play_cancel_sound();
    // True when paying was chosen without enough gold, which keeps the question up; false on the
    // cancel row.
    return inn.answer.pt == pay_row;
}

void draw_party(const ScreenLoop& screen) {
    edgeboxstyle(0, 3, 218, line_height * count_active_heroes() + 4, screen_box::main - 1, screen.page());
    for (int rank = 0; rank < count_active_heroes(); ++rank) {
        // Rows are packed while slots may have gaps: with slot 1 empty, rank 1 is slot 2.
        const int slot = nth_active_party_slot(rank);
        const HeroState& hero = hero_states[slot];
        const int y = 5 + line_height * rank;
        screen.print_right(hero_names[slot], 128, y, ui_color::text);
        screen.print(fmt::format("{}/{}", wrapping_abs(hero.cur[Stat::hp]), wrapping_abs(hero.max[Stat::hp])),
                     136, y, ui_color::text);
    }
}

void draw_question(const Inn& inn, const ScreenLoop& screen) {
    const auto line = [&](std::string_view text, int y, int color) {
        screen.print_centered(text, screen_middle, y, color);
    };
    centerbox_fuzzy(screen_middle, 90, 200, 60, screen_box::main, screen.page());
    screen.fill(130, 92, 60, 22, ui_color::highlight);
    line(global_text(Text::inn_costs) + " " + money_text(inn.price), 70, ui_color::text);
    line(global_text(Text::you_have) + " " + money_text(gold), 80, ui_color::text);
    line(global_text(Text::inn_pay), 94, screen.entry_color(inn.answer.pt == pay_row));
    line(global_text(Text::inn_cancel), 102, screen.entry_color(inn.answer.pt == cancel_row));
}

} // namespace

bool run_inn(int price, int background_page) {
    Inn inn{.price = price};
    // The loop need not wipe the page, because the drawing below covers all of it first.
    ScreenLoop screen({.backdrop = Backdrop::last_frame, .honours_fade_in = true});
    screen.open();
    screen.run([&] { return take_keys(inn); },
               [&] {
                   // Fills the whole of vpage, not just the middle view, and has to precede the
                   // drawing it would otherwise cover.
                   page_copy(background_page, vpage);
                   draw_party(screen);
                   draw_question(inn, screen);
               });
    return inn.paid;
}

void spend_the_night() {
    constexpr int night_blue = 80;
    screen_fadeout(0, 0, night_blue);
    fade_in_pending = 1;
}
