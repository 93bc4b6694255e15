// The rules of one hit: whether it connects, how much it does, and what that does to the two fighters.
#pragma once

#include "battle/vitals.h"

#include <optional>

struct AttackDef;

enum class HitKind { miss, fail, hit };

struct HitResult {
    HitKind kind = HitKind::miss;
    int stat = 0;

    // The number to show; negative heals. Only a hit of a damaging class has one.
    std::optional<int> damage{};

    // By how much the target's stat really moved, which its limits may hold below the damage.
    int change = 0;
};

// The two fighters may be the same. `other_targets` is the number of targets less one.
HitResult deal_hit(Vitals& attacker, Vitals& target, const AttackDef& attack, int other_targets);

// Poison, or regeneration when negative. Returns the amount after the game's damage cap.
int deal_status_damage(Vitals& target, int amount);

// Whether the attack has none of the elements that the game uses.
bool is_non_elemental(const AttackDef& attack);

// The rounded product, held within the range of a stored stat.
int multiply_stat(int value, double factor);
