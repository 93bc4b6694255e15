// How enemies come onto the battlefield: with the formation, by spawning, and by transformation.
// Every slot here is a battle slot.
#pragma once

#include "gamedata/attack_codes.h"

struct AttackDef;
struct BattleContext;

enum class Arrival { with_formation, spawned };

// Loads whichever enemy the formation holds for the slot. The slot's meter and statuses stay as they are.
void load_enemy_into_slot(BattleContext& battle, int slot, Arrival arrival);

// Fills as many free slots of the formation as there are.
void spawn_enemies(BattleContext& battle, int enemy_plus_one, int count);

void spawn_enemies_on_hit(BattleContext& battle, int target, const AttackDef& attack);

// The killer is null for a death by anything but an attack.
void spawn_enemies_on_death(BattleContext& battle, int slot, const AttackDef* killer);

// A current stat after a transformation that changes its maximum.
int transformed_stat(TransformRule rule, int current, int old_maximum, int new_maximum);

// Turns the enemy into another, whose feet stand in the same place.
void changefoe(BattleContext& battle, int slot, int enemy_plus_one, TransformRule hp_rule,
               TransformRule stats_rule);
