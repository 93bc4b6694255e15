// Running away.
#pragma once

struct BattleContext;

// One frame of the run keys and of the party's flight; true when it has got away.
bool check_run_away_done(BattleContext& battle);

// For an attack that makes the party run. An enemy can still forbid it.
void make_party_run(BattleContext& battle);

// Ends the battle in this frame, whatever the enemies.
void force_escape(BattleContext& battle);

// Brings the heroes back from an attempt that victory has overtaken.
void call_off_escape(BattleContext& battle);
