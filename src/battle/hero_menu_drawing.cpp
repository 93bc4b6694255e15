/*
 * Draws the menus of the hero in battle.menu onto dpage, reading the battle state without changing
 * it. draw_hero_menus() draws the command menu first, then the target cursors or the pointer over
 * the hero, and last the spell list or the item menu, so that the later boxes lie on top. Entries
 * of the three menus go through print_entry(), which turns cursor and usability into colours, and
 * both lists place theirs with grid_cell(). battle.flash is added to colour numbers to make the
 * marked parts blink.
 */
#include "battle/hero_menu_drawing.h"

#include "battle/battle_context.h"
#include "battle/battle_text.h"
#include "battle/hero_menus.h"
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "graphics/font.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/scrollbar.h"
#include "world/inventory.h"

#include <fmt/core.h>

namespace {

constexpr int line_height = glyph_size;

// The defaults suit an entry that can always be used, such as the cancel row, which sets only
// under_cursor.
struct EntryLook {
    bool under_cursor = false;
    bool usable = true;
};

void print_entry(const BattleContext& battle, std::string_view text, SpritePoint at, EntryLook look) {
    if (!look.under_cursor) {
        print_plain(text, at.x, at.y, look.usable ? ui_color::menu_item : ui_color::disabled_item);
        return;
    }
    const int color = (look.usable ? ui_color::selected_item : ui_color::selected_disabled) + battle.flash;
    text_setcolors(ui_colors[color], ui_colors[ui_color::highlight]);
    text_print(text, at.x, at.y, dpage);
}

// So that the highlight is as wide for every entry.
std::string padded(std::string_view caption) {
    std::string text(caption);
    // The maximum keeps a caption longer than attack_name_limit whole, where a plain resize would
    // cut it.
    text.resize(max_int(size_of(text), attack_name_limit), ' ');
    return text;
}

// Fills each row from left to right: the remainder gives the column and the quotient the row.
// Index menu_grid_columns is thus the first cell of the second row, one line_height below 8.
SpritePoint grid_cell(int index, int left, int column_width) {
    constexpr int top = 8;
    return {left + column_width * (index % menu_grid_columns),
            top + line_height * (index / menu_grid_columns)};
}

void draw_command_menu(const BattleContext& battle) {
    const BattleHero& hero = battle.heroes[battle.menu.hero];
    const int extra_height = line_height * hero.last_command;
    // last_command is an index, so a single command adds no height. The box is placed by its
    // centre, which therefore moves down by half of what the height gains: with 16 extra pixels
    // the centre goes from 13 to 21 and the height from 16 to 32, and the top edge stays at 5.
    centerbox(268, 13 + extra_height / 2, 88, 16 + extra_height, 1, dpage);
    for (int index = 0; index <= hero.last_command; ++index) {
        const MenuCommand& command = hero.commands[index];
        print_entry(battle, padded(command.caption), {228, 9 + line_height * index},
                    {.under_cursor = index == battle.menu.command_cursor,
                     .usable = !command_is_disabled(battle, command)});
    }
}

void draw_hero_pointer(const BattleContext& battle) {
    const BattleSprite& hero = battle.sprite(battle.menu.hero);
    // The flash moves the pointer as well as colouring it, two pixels down for each step.
    print_edged_centered(target_pointer, hero.x + hero.w / 2, hero.y - 5 + 2 * battle.flash,
                         ui_color::selected_item + battle.flash);
}

void draw_spell_list(const BattleContext& battle) {
    constexpr int left = 5;
    constexpr int width = 310;
    constexpr int text_x = 9;
    constexpr int description_y = 77;
    constexpr int footer_y = 90;
    const auto rule_above = [](int y, int length) {
        page_rectangle(left, y - 3, length, 1, ui_colors[ui_color::box_border(0)], dpage);
    };

    const HeroMenu& menu = battle.menu;
    centerbox(screen_width / 2, 53, width, 95, 1, dpage);
    for (int index = 0; index < spells_per_list; ++index) {
        const SpellRow& row = menu.spells[index];
        // An empty row stays empty, even under the cursor.
        print_entry(battle, row.attack ? padded(row.attack->name) : "", grid_cell(index, 16, 104),
                    {.under_cursor = index == menu.spell_cursor, .usable = row.usable});
    }
    rule_above(footer_y, width);
    print_entry(battle, global_text(Text::cancel_spell), {text_x, footer_y},
                {.under_cursor = menu.spell_cursor == cancel_spell_row});
    // The cancel row is no spell: it has neither cost nor description, and menu.spells must not be
    // indexed with it.
    if (menu.spell_cursor == cancel_spell_row)
        return;

    const SpellRow& row = menu.spells[menu.spell_cursor];
    // Set flush right, so that costs of different lengths all end at x 308.
    print_plain(row.cost_text, 308 - battle_text_width(row.cost_text), footer_y, ui_color::description);
    if (row.attack && !row.attack->description.empty()) {
        rule_above(description_y, width + 1);
        print_plain(row.attack->description, text_x, description_y, ui_color::description);
    }
}

void draw_item_menu(const BattleContext& battle) {
    constexpr int left = 8;
    constexpr int width = 304;
    constexpr int grid_x = 20;
    constexpr int full_height = 78;

    const HeroMenu& menu = battle.menu;
    const int last = last_inventory_slot();
    // One line for each full row of slots and one more, which holds a partly filled last row.
    // Longer inventories stop at full_height and scroll.
    const int height = min_int(full_height, line_height * (1 + (last + 1) / menu_grid_columns));
    edgeboxstyle(left, 4, width, height, 0, dpage);
    // The scrollbar counts rows while the menu counts slots, hence the divisions by the number of
    // columns.
    draw_scrollbar_state({.pt = menu.item_cursor / menu_grid_columns,
                          .top = menu.item_top / menu_grid_columns,
                          .last = last / menu_grid_columns,
                          .size = item_rows_shown - 1},
                         {.x = grid_x, .y = 8, .width = 292, .height = height}, 0, dpage);
    // Stops at the last inventory slot when the window reaches past it. The cell depends on the
    // distance from item_top, so the first slot shown is always at the top left.
    for (int slot = menu.item_top; slot <= min_int(last, menu.item_top + items_shown - 1); ++slot)
        print_entry(battle, inventory[slot].caption, grid_cell(slot - menu.item_top, grid_x, 96),
                    {.under_cursor = slot == menu.item_cursor, .usable = menu.usable_items[slot]});

    // Placed by the height of the list, so the description moves up when the inventory is short.
    edgeboxstyle(left, height + 1, width, 16, 0, dpage);
    print_plain(menu.item_description, left + 4, height + 8, ui_color::description);
}

void draw_target_cursors(const BattleContext& battle) {
    const int color = ui_color::selected_item + battle.flash;
    // Works on a copy of the chosen set, to which the cursor's slot is added. A target that is
    // both chosen and under the cursor is drawn once.
    for (const int slot : slots_in(SlotSet(battle.targeting.chosen).set(battle.targeting.cursor))) {
        const Combatant& target = battle.combatants[slot];
        const int x = target.sprite.x + target.cursor_offset.x;
        const int y = target.sprite.y + target.cursor_offset.y;
        print_edged_centered(target_pointer, x, y - 6, color);
        print_edged_centered(target.name, x, y - 16, color);
    }
}

} // namespace

void draw_hero_menus(const BattleContext& battle) {
    draw_command_menu(battle);
    if (battle.targeting.attack)
        draw_target_cursors(battle);
    else if (!preference(Preference::no_hero_pointer))
        draw_hero_pointer(battle);

    // choose_attack() sets the mode back to commands, so neither list covers the target cursors.
    if (battle.menu.mode == MenuMode::spells)
        draw_spell_list(battle);
    if (battle.menu.mode == MenuMode::items)
        draw_item_menu(battle);
}
