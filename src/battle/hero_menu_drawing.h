// The looks of the command menu, the spell list, the item menu and the target cursors.
#pragma once

struct BattleContext;

// A hero must hold the menu.
void draw_hero_menus(const BattleContext& battle);
