/*
 * Runs the screen that reorders the active heroes and, in its `team` form, also exchanges them
 * with the reserve. A first choice marks a slot and a second one swaps the two, if the locks and
 * the party rules allow it. The cursor stands on the active row or on a reserve line, and both
 * lead to a party slot number, so one swap serves both forms. The reserve list is a copy of the
 * party's state and has to be made again after a swap.
 */
#include "menus/party/team_screen.h"

#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "graphics/font.h"
#include "graphics/input/player_controls.h"
#include "graphics/tile_map.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "menus/party/active_heroes.h"
#include "menus/party/team_rules.h"
#include "menus/screen_loop.h"
#include "world/party.h"

namespace {

constexpr int active_row = -1; // in place of a reserve line
constexpr int lines_shown = 8;
constexpr int line_height = 10;
constexpr int hero_spacing = 30;
constexpr std::string_view cursor_glyph = "\x18";

struct TeamScreen {
    TeamForm form = TeamForm::order;
    std::vector<int> reserve = reserve_choices();
    int column = 0; // the active slot, which is remembered while the cursor is in the reserve
    int line = active_row;
    int top = 0;
    std::optional<int> picked{}; // a party slot

    int slot_under_cursor() const { return line == active_row ? column : reserve[line]; }
    bool picked_active() const { return picked && *picked < active_party_size; }
};

void move_line(TeamScreen& team, int step) {
    play_cursor_sound();
    team.line = wrap_add_int(team.line, active_row, size_of(team.reserve) - 1, step);
    team.top = clamp_int(team.top, team.line - (lines_shown - 1), max_int(team.line, 0));
}

void move_column(TeamScreen& team, int step) {
    play_cursor_sound();
    // `floor_mod` turns -1 into the last slot, where the % operator would leave it negative.
    team.column = floor_mod(team.column + step, active_party_size);
}

bool frozen_by_lock(const TeamScreen& team) {
    // The hero in the remembered column counts even while the cursor is in the reserve.
    return rule(Rule::locked_heroes_cannot_be_reordered) &&
           (hero_lock_bits[team.column] || (team.picked_active() && hero_lock_bits[*team.picked]));
}

// A refused swap leaves the pick as it is.
void confirm(TeamScreen& team) {
    if (frozen_by_lock(team)) {
        play_cancel_sound();
        return;
    }
    play_accept_sound();
    const int slot = team.slot_under_cursor();
    if (!team.picked) {
        team.picked = slot;
    } else if (may_swap_party_slots(slot, *team.picked)) {
        // Choosing the picked slot again also gets here, because two slots in the same part of the
        // party may swap, and so it drops the pick.
        swap_party_slots(slot, *team.picked);
        team.picked.reset();
        team.reserve = reserve_choices();
        // The new list may be shorter. If it is empty, its size less one is -1, which is
        // `active_row`.
        team.line = min_int(team.line, size_of(team.reserve) - 1);
    }
}

// False when the screen closes.
bool take_keys(TeamScreen& team) {
    if (pressed(Control::menu)) {
        play_cancel_sound();
        // With a slot picked, the menu key only drops the pick, and it takes another press to
        // close the screen.
        if (!team.picked)
            return false;
        team.picked.reset();
    }
    if (team.form == TeamForm::team && pressed(Control::up))
        move_line(team, -1);
    if (team.form == TeamForm::team && pressed(Control::down))
        move_line(team, 1);
    if (team.line == active_row && pressed(Control::left))
        move_column(team, -1);
    if (team.line == active_row && pressed(Control::right))
        move_column(team, 1);
    if (pressed(Control::use))
        confirm(team);
    return true;
}

void draw_active_row(const TeamScreen& team, const ScreenLoop& screen) {
    centerbox(screen_middle, 66, 130, 38, screen_box::main, screen.page());
    for (int slot = 0; slot < active_party_size; ++slot) {
        const int x = 105 + hero_spacing * slot;
        // An empty optional equals no number, so without a pick no slot is marked.
        const bool picked = slot == team.picked;
        if (slot_has_hero(slot) || picked)
            screen.fill(x, 60, tile_size, tile_size, ui_color::box_background(0));
        if (slot_has_hero(slot))
            draw_active_hero(slot, x, picked ? 54 : 60, Pose::standing, screen);
    }
    if (team.line == active_row)
        screen.print(cursor_glyph, 111 + hero_spacing * team.column, 52,
                     screen.flashing(ui_color::selected_item));
}

int reserve_line_color(const TeamScreen& team, int line, const ScreenLoop& screen) {
    const int slot = team.reserve[line];
    const bool under_cursor = line == team.line;
    if (team.picked_active() && !may_swap_party_slots(team.column, slot))
        return under_cursor ? screen.flashing(ui_color::highlight2) : ui_color::ready_meter;
    if (slot == team.picked)
        return under_cursor ? screen.flashing(ui_color::selected_disabled) : ui_color::selected_disabled;
    return screen.entry_color(under_cursor);
}

void draw_reserve(const TeamScreen& team, const ScreenLoop& screen) {
    constexpr int empty_slot_width = 7 * glyph_size;
    int width = 0;
    for (const int slot : team.reserve)
        width = max_int(width, slot_has_hero(slot) ? text_width(hero_names[slot]) : empty_slot_width);
    const int height = line_height * min_int(lines_shown, size_of(team.reserve));
    // The box is placed by its middle, so half the height is added to keep the first line at 100
    // however many lines there are.
    centerbox(screen_middle, 100 + height / 2, width + 16, height + 10, screen_box::main, screen.page());

    for (int line = team.top; line < min_int(team.top + lines_shown, size_of(team.reserve)); ++line) {
        const int slot = team.reserve[line];
        screen.print_centered(slot_has_hero(slot) ? hero_names[slot] : global_text(Text::remove_hero),
                              screen_middle, 100 + line_height * (line - team.top),
                              reserve_line_color(team, line, screen));
    }
}

void draw(const TeamScreen& team, const ScreenLoop& screen) {
    draw_active_row(team, screen);
    if (team.form == TeamForm::team && !team.reserve.empty())
        draw_reserve(team, screen);
    const std::string& name = hero_names[team.column];
    if (team.line == active_row && slot_has_hero(team.column) && !name.empty()) {
        centerbox(screen_middle, 44, text_width(name) + 16, 14, screen_box::main, screen.page());
        screen.print_centered(name, screen_middle, 39, ui_color::text);
    }
}

} // namespace

void run_team_menu(TeamForm form) {
    TeamScreen team{.form = form};
    ScreenLoop screen;
    screen.open();
    screen.run([&] { return take_keys(team); }, [&] { draw(team, screen); });
    forget_use_and_menu();
}
