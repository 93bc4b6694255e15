// What an attack's animation is composed from, and the two halves of its choreography.
#pragma once

#include "battle/animation_words.h"
#include "battle/slots.h"

struct AttackDef;
struct BattleContext;

// A target, with the effect sprite that goes for it.
struct Shot {
    int target = 0;
    int effect = 0;
    SpritePoint aim{}; // where the effect covers the target
};

struct Scene {
    const BattleContext& battle;
    const AttackDef& attack;
    int attacker = 0;
    std::vector<Shot> shots{};        // never empty
    Facing facing = Facing::as_drawn; // of the effects
    int hits = 0;

    bool by_hero() const { return is_party_slot(attacker); }

    // Heroes attack to the left and enemies to the right.
    int forward() const { return by_hero() ? -1 : 1; }
};

// The attacker's part: before all hits, with each of them, and after them.
void attacker_advances(const Scene& scene);
void attacker_swings(const Scene& scene);
void attacker_retreats(const Scene& scene);

bool is_known_pattern(AttackPattern pattern);

// Writes the whole animation, from the attacker's advance to the end word.
void write_attack_pattern(const Scene& scene);
