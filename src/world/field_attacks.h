// Attacks used on heroes outside battle, by items, spells and scripts.
#pragma once

constexpr int no_attack = -1;        // asks only for a living hero
constexpr int no_attack_target = -1; // a cursor that found nobody
constexpr int average_caster = -1;   // a caster with the average stats of the active party

enum class FieldTargets { one_hero, whole_party };
enum class TargetSearch { after_cursor, from_cursor };

bool attack_usable_outside_battle(int slot, int attack);

// The next active slot in the direction (1 or -1), wrapping round, that can receive the attack.
int next_attack_target_slot(int direction, int cursor, int attack,
                            TargetSearch search = TargetSearch::after_cursor);

// True when anybody was affected; the cursor then moves on if its hero is no longer a valid target.
bool use_attack_outside_battle(int attack, int& cursor, int caster, FieldTargets targets);

// An attack that divides its effect does so among `target_count` heroes.
void apply_attack_outside_battle(int caster, int target, int attack, int target_count = 1);
