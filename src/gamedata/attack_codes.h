// The coded values of an attack. A file may hold any other number, for which battles have a fallback.
#pragma once

// The order in which the three frames of the effect sprite play.
enum class EffectCycle { forward, backward, back_and_forth, random };

enum class TargetClass {
    other_side,
    own_side,
    self,
    everybody,
    own_side_with_fallen,
    own_side_but_self,
    last_attacker,
    all_attackers, // everybody who has lowered one of the attacker's stats
    earlier_targets,
    stored_targets,
    fallen_heroes,
    last_healer,
    all_healers,
};

enum class TargetSetting { one, all, one_or_all, random, first };

// Whom to take when a single target is chosen automatically.
enum class TargetPreference {
    by_default,
    first,
    closest,
    farthest,
    random,
    weakest,
    strongest,
    weakest_percent,
    strongest_percent,
};

enum class DamageClass { normal, weak, strong, no_defence, none, percent_of_maximum, percent_of_current };

enum class AimClass {
    normal,
    poor,
    bad,
    never_misses,
    magic, // magic against will, in place of aim against dodge
    aim_and_dodge_percent,
    aim_percent,
    magic_and_will_percent,
    magic_percent,
};

// What the damage is computed from.
enum class BaseStat {
    attack,
    magic,
    hp,
    lost_hp,
    random,
    hundred,
    first_stat, // the attacker's twelve stats, in their order
    last_stat = 17,
    damage_last_dealt,
    damage_last_taken,
    target_damage_last_taken,
    healing_last_received,
    target_healing_last_received,
};

// In battle an attack can also aim at these, which are numbered on from the twelve stats.
namespace status_register {
constexpr int poison = 12;
constexpr int regeneration = 13;
constexpr int stun = 14;
constexpr int mute = 15;
} // namespace status_register

constexpr int battle_stat_count = 16;

enum class AttackerAnimation { strike, cast, dash_in, spin, jump, land, none, standing_cast, teleport };

// How the effect sprites move.
enum class AttackPattern {
    on_target,
    projectile,
    reverse_projectile,
    drop,
    ring,
    wave,
    scatter,
    target_to_target,
    meteor,
    fly_by,
    none,
};

enum class AttackEvent { never, use, hit, miss, kill };

// What a chain asks of its two values. The stat modes take a stat number, then a bound.
enum class ChainMode { always, tags, stat_above, stat_below, stat_above_percent, stat_below_percent };

// What becomes of a current stat when an enemy is transformed.
enum class TransformRule { keep, restore, keep_fraction, keep_within_maximum };

// How the target's multiplier for an element must compare with a threshold for the attack to fail.
enum class FailKind { never = 0, below = 3, above = 5 };
