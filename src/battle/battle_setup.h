// Putting the heroes and a formation on the battlefield, and taking the heroes off it again.
#pragma once

struct BattleContext;

// Fills in what does not depend on the formation.
void init_battle_state(BattleContext& battle);

// A formation without living enemies is won on the spot.
void prepare_battle_formation(BattleContext& battle, int formation);

// No other stat leaves the battle.
void store_hero_hp_mp(const BattleContext& battle);
