// The two overlays that show a game's author what goes on inside a battle.
#pragma once

struct BattleContext;

void next_debug_overlay(BattleContext& battle);
void draw_debug_overlay(const BattleContext& battle);
