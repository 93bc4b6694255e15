// The keys of the three menus from which a hero chooses what to do: commands, spells and items.
#pragma once

struct BattleContext;
struct MenuCommand;

// One frame of whichever menu is open. Choosing an attack starts the targeting.
void run_hero_menus(BattleContext& battle);

// These two are about the hero in the menu.
bool command_is_disabled(const BattleContext& battle, const MenuCommand& command);
void mark_usable_battle_items(BattleContext& battle);
