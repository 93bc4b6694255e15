/*
 * Runs the screen where a hero's field spells are looked up and cast. One state struct holds the
 * hero, the lists and the loaded spells, and its `choosing_spell` flag decides which of two key
 * handlers runs in a frame. Whatever changes the hero, the list or the points to cast with has to
 * load the spells again, because drawing and casting read only the loaded copies. Casting opens
 * the target picker within the key handling, and a cast that succeeds is paid for and then offered
 * again without a key press.
 */
#include "menus/party/spells_screen.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "gamedata/attacks.h"
#include "gamedata/global_texts.h"
#include "graphics/font.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/list_keys.h"
#include "menus/item_grid.h"
#include "menus/party/active_heroes.h"
#include "menus/party/spell_rules.h"
#include "menus/party/target_picker.h"
#include "menus/screen_loop.h"
#include "world/menu_sounds.h"
#include "world/party.h"

namespace {

// The line below the grid of spells.
constexpr int cancel_place = spells_per_list;

constexpr int name_x = 206;
constexpr int bottom_line_y = 171;

// `spells` has one element more than a list has places. `load_spells` never fills it, so it stays
// an empty, uncastable spell, and the cancel line can serve as an index like a place in the grid.
struct SpellsScreen {
    int slot = 0;
    std::vector<NamedSpellList> lists{};
    MenuCursorState list_cursor{.size = 5}; // Its last row, after the lists, is "Exit".
    std::array<FieldSpell, cancel_place + 1> spells{};
    bool choosing_spell = false;
    int place = 0;
    bool repeating = false; // The spell under the cursor is cast again in the next frame.

    bool on_exit() const { return list_cursor.pt == list_cursor.last; }
    // Not to be called on the exit row, where `pt` equals the number of lists and would index past
    // the end.
    const NamedSpellList& list() const { return lists[list_cursor.pt]; }
};

void load_spells(SpellsScreen& book) {
    // The old spells stay in the array on the exit row, but `draw` leaves out the grid there.
    if (book.on_exit())
        return;
    for (int place = 0; place < spells_per_list; ++place)
        book.spells[place] = field_spell(book.slot, book.list(), place);
}

void load_lists(SpellsScreen& book) {
    book.lists = field_spell_lists(book.slot);
    book.list_cursor.last = size_of(book.lists);
    // A hero with fewer lists pulls the cursor back: from row 3, a hero with two lists puts it on
    // row 2, the exit row. Without lists only row 0 is left, and that is the exit.
    book.list_cursor.pt = min_int(book.list_cursor.pt, book.list_cursor.last);
    load_spells(book);
}

void draw_divider(int y, const ScreenLoop& screen) {
    screen.fill(6, y, 308, 1, ui_color::box_border(screen_box::magic - 1));
}

void draw_lists(const SpellsScreen& book, const ScreenLoop& screen) {
    for (int row = 0; row <= book.list_cursor.last; ++row) {
        const std::string name =
            valid_index(book.lists, row) ? book.lists[row].name : global_text(Text::spells_exit);
        const Ink ink = row == book.list_cursor.pt
                            ? Ink{screen.entry_color(!book.choosing_spell), ui_color::highlight2}
                            : Ink{ui_color::menu_item};
        screen.print_plain(pad_string(name, " ", spell_list_name_limit), 16, 25 + 10 * row, ink);
    }
}

Ink place_ink(const SpellsScreen& book, int place, const ScreenLoop& screen) {
    const bool enabled = place == cancel_place || book.spells[place].castable;
    if (book.choosing_spell && place == book.place)
        return {screen.entry_color(enabled), ui_color::highlight};
    return {enabled ? ui_color::menu_item : ui_color::disabled_item};
}

void draw_spells(const SpellsScreen& book, const ScreenLoop& screen) {
    for (int place = 0; place < spells_per_list; ++place) {
        screen.print_plain(pad_string(book.spells[place].name, " ", attack_name_limit),
                           12 + 104 * (place % grid_columns), 90 + glyph_size * (place / grid_columns),
                           place_ink(book, place, screen));
    }
    screen.print_plain(global_text(Text::cancel_spell), 16, bottom_line_y,
                       place_ink(book, cancel_place, screen));
    if (!book.choosing_spell)
        return;
    // On the cancel line this is the empty extra spell, so neither a cost nor a description
    // appears.
    const FieldSpell& spell = book.spells[book.place];
    if (!spell.description.empty())
        draw_divider(155, screen);
    screen.print_plain(spell.cost, 303 - text_width(spell.cost), bottom_line_y, {ui_color::description});
    screen.print_plain(spell.description, 9, 158, {ui_color::description});
}

void draw(const SpellsScreen& book, const ScreenLoop& screen) {
    const std::string& hero = hero_names[book.slot];
    centerbox_fuzzy(screen_middle, 100, 312, 184, screen_box::main, screen.page());
    centerbox(name_x, 36, 200, 17, screen_box::magic, screen.page());
    centerbox(56, 50, 84, 60, screen_box::magic, screen.page());
    centerbox(screen_middle, 134, 308, 96, screen_box::magic, screen.page());
    draw_divider(168, screen);
    draw_lists(book, screen);
    if (!book.on_exit())
        draw_spells(book, screen);
    if (book.lists.empty())
        screen.print_centered(hero + " " + global_text(Text::has_no_spells), screen_middle, 120,
                              ui_color::text);
    screen.print_centered(hero, name_x, 31, ui_color::text);
}

// False when the screen closes.
bool take_list_keys(SpellsScreen& book) {
    if (pressed(Control::menu))
        return false;
    if (switch_hero_keys(book.slot))
        load_lists(book);
    menu_sound_on_keys();
    if (list_cursor_keys_state(book.list_cursor))
        load_spells(book);
    if (!pressed(Control::use))
        return true;
    if (book.on_exit())
        return false;
    play_accept_sound();
    book.choosing_spell = true;
    book.place = 0;
    return true;
}

void move_spell_cursor(int& place) {
    const auto move_to = [&](int target) {
        place = target;
        play_cursor_sound();
    };
    if (pressed(Control::up))
        move_to(place < grid_columns ? cancel_place : place - grid_columns);
    // From the bottom row the sum runs past the grid and is cut to the cancel line.
    if (pressed(Control::down))
        move_to(place == cancel_place ? 0 : min_int(place + grid_columns, cancel_place));
    // Checked after up and down, so that a move onto the cancel line in this frame also rules out
    // the keys below, which work only on rows of the grid.
    if (place == cancel_place)
        return;
    if (pressed(Control::left))
        move_to(beside_in_row(place, -1));
    if (pressed(Control::right))
        move_to(beside_in_row(place, 1));
    if (pressed(Key::page_up))
        move_to(place % grid_columns);
    if (pressed(Key::page_down))
        move_to(place % grid_columns + spells_per_list - grid_columns);
}

// True when the spell under the cursor found a target.
bool cast(const SpellsScreen& book, const ScreenLoop& screen) {
    const FieldSpell& spell = book.spells[book.place];
    // Paying can leave too little for another cast, and then a repeated spell ends here without
    // opening the picker.
    if (!spell.castable)
        return false;
    // The target picker opens over this picture, to the right of the lists.
    draw(book, screen);
    return pick_outside_battle_target(
        {.attack = spell.attack, .caption = std::string(trim(spell.name)), .x_offset = 36});
}

void take_spell_keys(SpellsScreen& book, const ScreenLoop& screen) {
    // A repeated spell skips the keys and goes straight back to the picker, until no target is
    // found or the spell stops being castable.
    if (!book.repeating) {
        if (pressed(Control::menu)) {
            book.choosing_spell = false;
            play_cancel_sound();
            return;
        }
        move_spell_cursor(book.place);
        if (!pressed(Control::use))
            return;
    }
    // On the cancel line this leads back to the lists; `cast` then finds the empty spell and
    // fails, which plays the cancel sound.
    book.choosing_spell = book.place != cancel_place;
    book.repeating = cast(book, screen);
    if (book.repeating) {
        // Paid only once the attack was applied. Loading the spells afterwards renews the costs
        // and `castable` before the next repeat.
        pay_for_spell(book.slot, book.list(), book.place);
        load_spells(book);
    } else {
        play_cancel_sound();
    }
}

} // namespace

void run_spells_menu(int slot) {
    if (!is_active_hero(slot))
        return;
    SpellsScreen book{.slot = slot};
    load_lists(book);
    ScreenLoop screen;
    screen.open();
    for (;;) {
        screen.begin_frame();
        // Only one handler runs in a frame, so the press that enters the grid does not also cast
        // its first spell.
        if (book.choosing_spell)
            take_spell_keys(book, screen);
        else if (!take_list_keys(book))
            break;
        draw(book, screen);
        screen.end_frame(book.repeating ? Pace::hurry : Pace::wait);
    }
    play_cancel_sound();
    pollkeys();
    forget_controls();
}
