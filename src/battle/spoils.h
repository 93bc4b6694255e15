// What the party takes from its enemies, by stealing and by winning.
#pragma once

struct AttackDef;
struct BattleContext;
struct FoundItem;
struct Spoils;

constexpr int max_experience_won = 1'000'000;

// Lets a dead enemy spawn, notes what it leaves, and frees its slot of the formation.
void collect_enemy_spoils(BattleContext& battle, int slot, const AttackDef* killer);

// Tells the result in the caption; true when something was taken.
bool steal_from_target(BattleContext& battle, int target);

// Pays out the gold and the experience, and starts the victory display, which hands over the items.
void grant_battle_spoils(BattleContext& battle);

// Adds the next kind of found item to the inventory; null when none is left.
const FoundItem* hand_over_found_item(Spoils& spoils);
