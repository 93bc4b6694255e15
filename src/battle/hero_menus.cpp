/*
 * Turns the player's keys into an attack for the hero in battle.menu. run_hero_menus() runs one
 * menu a frame, picked by menu.mode; the commands can open the spell list or the item menu, and
 * both lead back to the commands. However the attack is found, choose_attack() stores it in
 * battle.targeting along with its expenses, which are only recorded here. Opening a list fills the
 * rows or flags in battle.menu that later frames read and draw, so the mode must not be set
 * without that step.
 */
#include "battle/hero_menus.h"

#include "battle/attack_costs.h"
#include "battle/battle_context.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "gamedata/global_texts.h"
#include "gamedata/items.h"
#include "gamedata/record_names.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "graphics/widgets/list_keys.h"
#include "menus/screen_loop.h"
#include "world/inventory.h"
#include "world/menu_sounds.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

// Each level of MP owns an equal block of consecutive rows in the list.
constexpr int spells_per_level = spells_per_list / level_mp_count;

bool hero_can_afford(const BattleContext& battle, const AttackDef& attack,
                     std::optional<int> spell_level = {}) {
    return can_afford_attack(attack, battle.menu.hero, battle.combatants[battle.menu.hero].vitals,
                             spell_level);
}

void return_to_commands(HeroMenu& menu) {
    menu.mode = MenuMode::commands;
    // The press that closed a list must not count again in the command menu.
    forget_controls();
}

void choose_attack(BattleContext& battle, const AttackDef* attack, Expenses expenses = {}) {
    // Replaces the whole targeting, so begun, candidates and cursor of an earlier choice do not
    // linger. With a null attack no targeting starts.
    battle.targeting = {.attack = attack, .expenses = expenses};
    return_to_commands(battle.menu);
}

// Stops at 0 and at last without wrapping, but passes from the end of one row to the start of the
// next. The sound is played only when the cursor moves.
void step_sideways(int& cursor, int last) {
    if (pressed(Control::left) && cursor > 0) {
        --cursor;
        play_cursor_sound();
    }
    if (pressed(Control::right) && cursor < last) {
        ++cursor;
        play_cursor_sound();
    }
}

// Spells

std::string cost_text(const BattleContext& battle, const SpellRow& row) {
    const int hero = battle.menu.hero;
    // Levels are counted from 0 and shown from 1. A row without a level shows the cost after focus
    // instead, for which row.attack must not be null.
    if (row.spell_level)
        return fmt::format("{} {}:  {}", global_text(Text::level_mp), *row.spell_level + 1,
                           level_mp[hero][*row.spell_level]);
    const Vitals& vitals = battle.combatants[hero].vitals;
    return fmt::format(" {} {} {}/{}", focus_adjusted_cost(row.attack->mp_cost, vitals.cur[Stat::focus]),
                       global_text(Text::mp), vitals.cur[Stat::mp], vitals.max[Stat::mp]);
}

void open_spell_list(BattleContext& battle, const SpellList& spells, SpellListType type) {
    HeroMenu& menu = battle.menu;
    menu.mode = MenuMode::spells;
    menu.spell_cursor = 0;
    for (int index = 0; index < spells_per_list; ++index) {
        SpellRow& row = menu.spells[index];
        // Replaces the whole row, so an empty one keeps no cost or usability from the list opened
        // before.
        row = {.attack = battle_attack(battle, spells[index])};
        if (!row.attack)
            continue;
        if (type == SpellListType::level_mp)
            row.spell_level = index / spells_per_level;
        // Needs the level set just above, since that decides which MP the spell is paid from.
        row.usable = hero_can_afford(battle, *row.attack, row.spell_level);
        row.cost_text = cost_text(battle, row);
    }
}

// Goes round the list from a random row, a random number of spells on. Whether the hero can afford the
// spell is not asked.
void choose_random_spell(BattleContext& battle, const SpellList& spells) {
    const auto known = [](int spell) { return spell > 0; };
    const int count = static_cast<int>(std::ranges::count_if(spells, known));
    // Without a known spell the search below would never end. The hero simply stays in its command
    // menu.
    if (count == 0)
        return;
    int row = random_below(spells_per_list);
    // With spells in rows 2 and 5 and a start at row 3, one hop lands on 5 and two hops go round
    // the end to 2. The start row itself is passed over even if it holds a spell, unless the hops
    // come back to it.
    for (int hops = random_below(count) + 1; hops > 0; --hops) {
        do
            row = (row + 1) % spells_per_list;
        while (!known(spells[row]));
    }
    choose_attack(battle, battle_attack(battle, spells[row]));
}

// Treats the cancel row as one more row below the spells. Up from the top row goes to it, down
// from it goes to the first spell, and a step down past the last spells is cut to it.
void move_spell_cursor(int& cursor) {
    constexpr int bottom_row = spells_per_list - menu_grid_columns;
    menu_sound_on_keys();
    if (pressed(Control::up))
        cursor = cursor < menu_grid_columns ? cancel_spell_row : cursor - menu_grid_columns;
    if (pressed(Control::down))
        cursor = cursor == cancel_spell_row ? 0 : min_int(cursor + menu_grid_columns, cancel_spell_row);
    if (pressed(Key::home))
        cursor = 0;
    if (pressed(Key::end))
        cursor = cancel_spell_row;
    if (pressed(Key::page_up))
        cursor %= menu_grid_columns;
    // Page down and the sideways keys do nothing on the cancel row, nor in the frame in which the
    // cursor arrives there.
    if (cursor == cancel_spell_row)
        return;
    if (pressed(Key::page_down))
        cursor = bottom_row + cursor % menu_grid_columns;
    // The limit is the cancel row, so right can also leave the spells at their end.
    step_sideways(cursor, cancel_spell_row);
}

void run_spell_list_menu(BattleContext& battle) {
    HeroMenu& menu = battle.menu;
    // Leaving the list takes precedence, and the cursor stays put in that frame.
    if (!pressed(Control::menu))
        move_spell_cursor(menu.spell_cursor);
    if (pressed(Control::menu) || (pressed(Control::use) && menu.spell_cursor == cancel_spell_row)) {
        play_cancel_sound();
        return_to_commands(menu);
        return;
    }
    if (!pressed(Control::use))
        return;

    const SpellRow& row = menu.spells[menu.spell_cursor];
    // Asks again about the cost, because row.usable dates from the opening of the list and the
    // hero's MP may have changed since.
    if (row.attack && hero_can_afford(battle, *row.attack, row.spell_level)) {
        play_accept_sound();
        choose_attack(battle, row.attack, {.spell_level = row.spell_level});
    } else {
        play_cancel_sound();
    }
}

// Items

void describe_item_under_cursor(HeroMenu& menu) {
    const InventorySlot& stack = inventory[menu.item_cursor];
    menu.item_description = stack.used ? item_info(stack.item) : "";
}

void open_item_menu(BattleContext& battle) {
    HeroMenu& menu = battle.menu;
    menu.mode = MenuMode::items;
    menu.item_cursor = 0;
    menu.item_top = 0;
    // The flags start out cleared and are set once per opening. run_battle_item_menu() trusts them
    // when an item is used.
    mark_usable_battle_items(battle);
    describe_item_under_cursor(menu);
}

void move_item_cursor(int& cursor, int& top) {
    const int last = last_inventory_slot();
    const int column = cursor % menu_grid_columns;
    // The last slot that lies in the cursor's column. If there were three columns and last were
    // 10, column 1 would end at 10 - 9 mod 3 = 10 and column 2 at 10 - 8 mod 3 = 8.
    const int last_in_column = last - floor_mod(last - column, menu_grid_columns);
    // Both limits lie in the column, so a page jump that overshoots still ends in the same column.
    const auto move_by = [&](int slots) { cursor = clamp_int(cursor + slots, column, last_in_column); };

    menu_sound_on_keys();
    if (pressed(Control::up))
        move_by(-menu_grid_columns);
    if (pressed(Control::down))
        move_by(menu_grid_columns);
    if (pressed(Key::page_up))
        move_by(-items_shown);
    if (pressed(Key::page_down))
        move_by(items_shown);
    if (pressed(Key::home))
        cursor = 0;
    if (pressed(Key::end))
        cursor = last;
    step_sideways(cursor, last);

    const int row_start = cursor - cursor % menu_grid_columns;
    // Scrolls no further than needed. The lower limit shows the cursor's row at the bottom of the
    // window, the upper one shows it at the top.
    top = clamp_int(top, row_start - items_shown + menu_grid_columns, row_start);
}

void choose_item(BattleContext& battle, int slot) {
    const ItemDef item = load_item(inventory[slot].item);
    Expenses expenses;
    // For any other item the slot stays empty in the expenses, so none of the stack is charged.
    if (item.use == ItemUse::consumed)
        expenses.inventory_slot = slot;
    play_accept_sound();
    choose_attack(battle, battle_attack(battle, item.battle_attack_plus_one), expenses);
}

void run_battle_item_menu(BattleContext& battle) {
    HeroMenu& menu = battle.menu;
    if (pressed(Control::menu)) {
        play_cancel_sound();
        return_to_commands(menu);
        return;
    }
    const int old_cursor = menu.item_cursor;
    move_item_cursor(menu.item_cursor, menu.item_top);
    // Looks the text up only when the cursor has moved; open_item_menu() has supplied the first
    // one.
    if (menu.item_cursor != old_cursor)
        describe_item_under_cursor(menu);
    if (pressed(Control::use) && menu.usable_items[menu.item_cursor])
        choose_item(battle, menu.item_cursor);
}

// Commands

void use_spell_list(BattleContext& battle, int list) {
    const SpellList& spells = spell_lists[battle.menu.hero][list];
    const SpellListType type = battle.heroes[battle.menu.hero].list_types[list];
    if (type == SpellListType::random)
        choose_random_spell(battle, spells);
    else if (type == SpellListType::mp || type == SpellListType::level_mp)
        open_spell_list(battle, spells, type);
}

// A command that has several of these is settled by the order: items first, then the spell list,
// then the attack. The cost is tested for an attack alone, as a spell list marks its own rows.
void use_command(BattleContext& battle, const MenuCommand& command) {
    play_accept_sound();
    if (command.opens_items)
        open_item_menu(battle);
    else if (command.spell_list)
        use_spell_list(battle, *command.spell_list);
    else if (command.attack && !command_is_disabled(battle, command))
        choose_attack(battle, command.attack);
}

void run_hero_command_menu(BattleContext& battle) {
    HeroMenu& menu = battle.menu;
    if (pressed(Control::menu)) {
        // The hero stays ready, and lets the others go first.
        play_cancel_sound();
        // Taken from the menu before it is closed.
        battle.hero_search_start = menu.hero;
        close_hero_menu(battle);
        return;
    }
    const BattleHero& hero = battle.heroes[menu.hero];
    // The command menu has no scroll position to keep, so the one list_cursor_keys() asks for is
    // dropped.
    int top = 0;
    menu_sound_on_keys();
    list_cursor_keys(menu.command_cursor, top, 0, hero.last_command, battle_menu_length);
    if (pressed(Control::use))
        use_command(battle, hero.commands[menu.command_cursor]);
}

} // namespace

void run_hero_menus(BattleContext& battle) {
    // The mode is read once a frame, so a list opened by this press gets its first keys in the
    // next frame.
    switch (battle.menu.mode) {
    case MenuMode::commands:
        run_hero_command_menu(battle);
        break;
    case MenuMode::spells:
        run_spell_list_menu(battle);
        break;
    case MenuMode::items:
        run_battle_item_menu(battle);
        break;
    }
}

bool command_is_disabled(const BattleContext& battle, const MenuCommand& command) {
    const AttackDef* attack = command.attack;
    // Commands that only open items or a spell list have no attack and are never disabled. Nor is
    // an attack without the flag, whatever it costs.
    return attack && attack->flags.test_cost_in_menus && !hero_can_afford(battle, *attack);
}

void mark_usable_battle_items(BattleContext& battle) {
    // Slots that are not in use are skipped below and rely on this to be unusable.
    battle.menu.usable_items.reset();
    for (int slot = 0; slot < inventory_slot_count; ++slot) {
        if (!inventory[slot].used)
            continue;
        const AttackDef* attack =
            battle_attack(battle, load_item(inventory[slot].item).battle_attack_plus_one);
        // An item without a battle attack cannot be used. The hero's means matter only if the
        // attack asks for that test on items.
        battle.menu.usable_items[slot] =
            attack && (!attack->flags.test_cost_as_item || hero_can_afford(battle, *attack));
    }
}
