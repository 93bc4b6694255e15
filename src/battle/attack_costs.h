// What an attack costs, and who can afford it.
#pragma once

#include <optional>

struct AttackDef;
struct Vitals;

// Focus takes that percentage off an MP cost; above 100 it turns the cost into a refund.
int focus_adjusted_cost(int cost, int focus);

// A spell from a level-MP list also needs a point of its level, which counts from 0. HP and money are never
// tested, and only heroes need the items.
bool can_afford_attack(const AttackDef& attack, int slot, const Vitals& vitals,
                       std::optional<int> spell_level = std::nullopt);
