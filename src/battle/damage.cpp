/*
 * Works out what one attack does to one target and writes it into their Vitals. deal_hit() leads a
 * damaging attack through the aim check, the fail rules, the base damage, the elements, the random
 * spread and the choice between harm and healing, and inflict() then changes the stats.
 * Throughout, positive damage lowers a stat and negative damage raises it. inflict() also notes
 * the last damage and healing on the fighters, and attack_value() can use those notes as the base
 * of a later attack. Poison-like damage takes the short way through deal_status_damage().
 */
#include "battle/damage.h"

#include "foundation/numbers.h"
#include "foundation/random.h"
#include "gamedata/attacks.h"
#include "gamedata/general_data.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int aim_spread_percent = 75;
constexpr int damage_spread_percent = 20;
constexpr int random_base_limit = 999;

// Multipliers that differ by less than this count as equal.
constexpr double multiplier_tolerance = 0.000005;

// Stats are held in ints but kept to the signed 16-bit range, so 40000 becomes 32767.
int clamp_to_stat(std::int64_t value) {
    return static_cast<int>(clamp_int64(value, int16_min, int16_max));
}

// The flag redirects HP alone; an attack on another stat ignores it. The clamp keeps a target stat
// outside the list from indexing past the stats.
int stat_aimed_at(const AttackDef& attack) {
    if (attack.flags.mp_instead_of_hp && attack.target_stat == static_cast<int>(Stat::hp))
        return static_cast<int>(Stat::mp);
    return clamp_int(attack.target_stat, 0, battle_stat_count - 1);
}

// Whether it connects

bool wins_aim_contest(int aim, int dodge, double dodge_weight) {
    const int aim_roll = random_spread(aim, aim_spread_percent);
    // Both sides roll, and a tie goes to the attacker. The weight scales the dodging stat before
    // its roll: a dodge of 40 counts as 10 at weight 0.25, as 20 at 0.5 and as 40 at 1.0.
    return aim_roll >= random_spread(round_to_int(dodge * dodge_weight), aim_spread_percent);
}

bool wins_percent_roll(int aim, int dodge) {
    // The target's dodge takes its share of the attacker's chance. Aim 80 against dodge 25 gives
    // 75 * 80 / 100, a chance of 60 percent; with dodge 0 the aim is the chance itself.
    return random_fraction() * 100 < (100.0 - dodge) * aim / 100;
}

bool connects(const BattleStats& attacker, const BattleStats& target, AimClass aim_class) {
    switch (aim_class) {
    case AimClass::poor:
        return wins_aim_contest(attacker[Stat::aim], target[Stat::dodge], 0.5);
    case AimClass::bad:
        return wins_aim_contest(attacker[Stat::aim], target[Stat::dodge], 1.0);
    case AimClass::never_misses:
        return true;
    case AimClass::magic:
        return wins_aim_contest(attacker[Stat::magic], target[Stat::will], 1.25);
    case AimClass::aim_and_dodge_percent:
        return wins_percent_roll(attacker[Stat::aim], target[Stat::dodge]);
    case AimClass::aim_percent:
        return wins_percent_roll(attacker[Stat::aim], 0);
    case AimClass::magic_and_will_percent:
        return wins_percent_roll(attacker[Stat::magic], target[Stat::will]);
    case AimClass::magic_percent:
        return wins_percent_roll(attacker[Stat::magic], 0);
    default:
        return wins_aim_contest(attacker[Stat::aim], target[Stat::dodge], 0.25);
    }
}

bool fails_by_status(const Vitals& target, const AttackFlags& flags) {
    return (flags.fail_if_poisoned && target.has_status(status_register::poison)) ||
           (flags.fail_if_regenerating && target.has_status(status_register::regeneration)) ||
           (flags.fail_if_stunned && target.has_status(status_register::stun)) ||
           (flags.fail_if_muted && target.has_status(status_register::mute));
}

// An element's rule applies whether or not the attack has that element.
bool fails_by_element(const Vitals& target, const AttackDef& attack) {
    // One broken rule is enough to fail the attack. The tolerance keeps a multiplier that merely
    // equals the threshold from counting as below or above it. Under the absolute-value rule a
    // multiplier of -2 is compared as 2 for the lower bound, but still as -2 for the upper one.
    for (int element = 0; element < element_count(); ++element) {
        const auto [kind, threshold] = attack.fail_rules[element];
        const float multiplier = target.elementals[element];
        const float lower = rule(Rule::fail_rules_use_absolute_values) ? std::abs(multiplier) : multiplier;
        if ((kind == FailKind::below && lower < threshold - multiplier_tolerance) ||
            (kind == FailKind::above && multiplier > threshold + multiplier_tolerance))
            return true;
    }
    return false;
}

// How much it does

std::int64_t attack_value(const Vitals& attacker, const Vitals& target, BaseStat base) {
    // The bases in this range stand in the same order as the stats, so the distance from the first
    // one is the stat's index. This holds only while both enums keep that order.
    if (base >= BaseStat::first_stat && base <= BaseStat::last_stat)
        return attacker.cur[static_cast<int>(base) - static_cast<int>(BaseStat::first_stat)];
    switch (base) {
    case BaseStat::magic:
        return attacker.cur[Stat::magic];
    case BaseStat::hp:
        return attacker.cur[Stat::hp];
    case BaseStat::lost_hp:
        // Falls below zero when HP stand above their maximum: 100 - 120 gives -20.
        return std::int64_t{attacker.max[Stat::hp]} - attacker.cur[Stat::hp];
    case BaseStat::random:
        return random_below(random_base_limit);
    case BaseStat::hundred:
        return 100;
    case BaseStat::damage_last_dealt:
        return attacker.damage_last_dealt;
    case BaseStat::damage_last_taken:
        return attacker.damage_last_taken;
    case BaseStat::target_damage_last_taken:
        return target.damage_last_taken;
    case BaseStat::healing_last_received:
        return attacker.healing_last_received;
    case BaseStat::target_healing_last_received:
        return target.healing_last_received;
    default:
        return attacker.cur[Stat::attack];
    }
}

std::int64_t defence_value(const Vitals& target, const AttackDef& attack) {
    // A number outside the range, 0 included, names no stat, and the defence then follows from the
    // base: will against magic, defence against everything else.
    if (in_range_int(attack.defence_stat_plus_one, 1, battle_stat_count))
        return target.cur[attack.defence_stat_plus_one - 1];
    return target.cur[attack.base_stat == BaseStat::magic ? Stat::will : Stat::defence];
}

// In tenths, so that a result that ends in a half really does.
struct DamageWeights {
    int attack;
    int defence;
};

DamageWeights weights_of(DamageClass damage_class) {
    switch (damage_class) {
    case DamageClass::weak:
        return {.attack = 8, .defence = 1};
    case DamageClass::strong:
        return {.attack = 13, .defence = 10};
    case DamageClass::no_defence:
        return {.attack = 10, .defence = 0};
    // The two percentage classes land here too, but directed_damage() puts the percentage in place
    // of what these weights yield.
    default:
        return {.attack = 10, .defence = 5};
    }
}

int base_damage(const Vitals& attacker, const Vitals& target, const AttackDef& attack) {
    const DamageWeights weights = weights_of(attack.damage_class);
    // With attack 50 and defence 30 the default weights give 500 - 150 = 350 tenths, so 35; strong
    // gives 650 - 300, also 35, and weak 400 - 30, so 37. The result may be negative here: attack
    // 10 against defence 40 gives -10, which rolled_damage() later raises to 0.
    const std::int64_t tenths = attack_value(attacker, target, attack.base_stat) * weights.attack -
                                defence_value(target, attack) * weights.defence;
    return round_to_int(static_cast<double>(tenths) / 10);
}

// Damage is carried through the multipliers in single precision, on which the rounding of results depends.
struct ElementalDamage {
    float amount = 0;
    bool immune = false;
    bool absorbed = false;
};

ElementalDamage through_elements(int base, const Vitals& target, const AttackDef& attack) {
    ElementalDamage damage{.amount = static_cast<float>(base)};
    for (int element = 0; element < element_count(); ++element) {
        if (!attack.elements[element])
            continue;
        const float multiplier = target.elementals[element];
        damage.amount *= std::abs(multiplier);
        damage.immune |= std::abs(multiplier) < multiplier_tolerance;
        damage.absorbed |= multiplier < 0;
    }
    return damage;
}

// Never negative.
int rolled_damage(ElementalDamage elemental, const AttackDef& attack, int other_targets) {
    // The extra percentage comes before the spread, and the division after it. An amount of 40
    // with 50 percent extra becomes 60; if the spread leaves it at 60 and there are two other
    // targets, each share is 60 / 3 = 20.
    const auto boosted = static_cast<float>(elemental.amount * (attack.extra_percent / 100.0 + 1));
    int damage = max_int(round_to_int(boosted), 0);
    if (!attack.flags.no_randomness && damage < int32_max)
        damage = random_spread(damage, damage_spread_percent);
    if (attack.flags.divide_among_targets)
        damage = round_to_int(damage / (max_int(other_targets, 0) + 1.0));

    // Must precede the minimum below, which would otherwise turn an immune target's 0 into 1
    // unless the attack allows zero.
    if (elemental.immune && rule(Rule::immunity_deals_no_damage))
        return 0;
    return max_int(damage, attack.flags.allow_zero ? 0 : 1);
}

// (100 + extra) percent of the stat's maximum or current value, for the two classes that ask for it.
std::optional<double> percentage_of_stat(const AttackDef& attack, int current, int maximum) {
    // The extra percentage is relative to 100, so -50 asks for half of the stat and 0 for all of
    // it.
    const double percent = 100.0 + attack.extra_percent;
    if (attack.damage_class == DamageClass::percent_of_maximum)
        return maximum * percent / 100;
    if (attack.damage_class == DamageClass::percent_of_current)
        return current * percent / 100;
    return std::nullopt;
}

// Decides between harm and healing, and lets a percentage take the place of the rolled amount.
int directed_damage(int rolled, bool absorbed, const Vitals& target, int stat, const AttackDef& attack) {
    const int current = target.cur[stat];
    const std::int64_t room = std::int64_t{target.max[stat]} - current;
    const std::optional<double> percentage = percentage_of_stat(attack, current, target.max[stat]);
    // Here the percentage is the value that the stat should end at, so the damage is the distance
    // to it. With 180 of 200 left and 50 percent of the maximum, 180 - 100 = 80 is taken and 100
    // remains. Cures, absorption and the range limit below are passed over.
    if (percentage && !attack.flags.percentage_as_change)
        return round_to_int(current - *percentage);

    std::int64_t damage = percentage ? round_to_int(*percentage) : rolled;
    // The order of these three decides who wins. A cure turns the amount into healing, a target
    // harmed by cures turns it back into harm, and absorption, coming last, makes it healing
    // whatever the other two did.
    if (attack.flags.cure)
        damage = -std::abs(damage);
    if (target.harmed_by_cures)
        damage = std::abs(damage);
    if (absorbed && !attack.flags.percentage_as_change)
        damage = -std::abs(damage);

    // Harm stops at what is left and healing at what is missing: 50 damage against 30 HP becomes
    // 30, and 25 healing at 90 of 100 becomes 10. A stat above its maximum has negative room, for
    // which healing is left as it is; hold_within_limits() deals with that case.
    if (attack.flags.stay_within_range && damage > 0)
        damage = min_int64(damage, current);
    else if (attack.flags.stay_within_range && room >= 0)
        damage = max_int64(damage, -room);
    return saturate_to_int32(damage);
}

// What it does

int capped_both_ways(int damage) {
    // A cap of 0 or less means no limit. Otherwise it binds healing as tightly as harm.
    const int cap = gen[gen_word::damage_cap];
    return cap > 0 ? clamp_int(damage, -cap, cap) : damage;
}

// A stat that already stood above its maximum may stay there.
void hold_within_limits(Vitals& fighter, int stat, int before, const AttackFlags& flags) {
    int& value = fighter.cur[stat];
    value = max_int(value, 0);
    // Healing 10 at 95 of 100 stops at 100, while a stat that began at 120 of 100 can keep its 120
    // but not rise further.
    if (!flags.may_exceed_maximum)
        value = min_int(value, max_int(fighter.max[stat], before));
}

// Returns both the damage, which is the figure after the cap, and the change, which is what the
// target's stat really did. At 20 HP a hit of 50 can report damage 50 and change -20.
HitResult inflict(Vitals& attacker, Vitals& target, int stat, int damage, const AttackFlags& flags) {
    const int target_before = target.cur[stat];
    const int attacker_before = attacker.cur[stat];
    // A hit that is only shown skips the cap and the transfer, but its figure is still returned.
    // Drain gives the attacker the same amount that is subtracted from the target, so a negative
    // one costs the attacker.
    if (!flags.show_only) {
        damage = capped_both_ways(damage);
        target.cur[stat] = clamp_to_stat(std::int64_t{target.cur[stat]} - damage);
        if (flags.drain)
            attacker.cur[stat] = clamp_to_stat(std::int64_t{attacker.cur[stat]} + damage);
    }
    hold_within_limits(target, stat, target_before, flags);
    hold_within_limits(attacker, stat, attacker_before, flags);

    // Measured after the limits, so the notes hold what was really lost or gained. A hit that
    // changes nothing leaves the earlier notes in place.
    const std::int64_t change = std::int64_t{target.cur[stat]} - target_before;
    if (change < 0)
        target.damage_last_taken = attacker.damage_last_dealt = saturate_to_int32(-change);
    if (change > 0)
        target.healing_last_received = saturate_to_int32(change);
    return {.kind = HitKind::hit, .stat = stat, .damage = damage, .change = saturate_to_int32(change)};
}

HitResult deal_damaging_hit(Vitals& attacker, Vitals& target, const AttackDef& attack, int other_targets) {
    if (!connects(attacker.cur, target.cur, attack.aim_class))
        return {.kind = HitKind::miss};
    if (fails_by_status(target, attack.flags))
        return {.kind = HitKind::fail};

    // The reset comes first, so a stat that also defends does so at its maximum.
    const int stat = stat_aimed_at(attack);
    // This reset stays in force even if an elemental rule fails the attack a few lines below.
    if (attack.flags.reset_stat_first)
        target.cur[stat] = target.max[stat];
    const ElementalDamage elemental = through_elements(base_damage(attacker, target, attack), target, attack);
    if (fails_by_element(target, attack))
        return {.kind = HitKind::fail};

    const int rolled = rolled_damage(elemental, attack, other_targets);
    const int damage = directed_damage(rolled, elemental.absorbed, target, stat, attack);
    return inflict(attacker, target, stat, damage, attack.flags);
}

void cure_statuses(Vitals& target, const AttackFlags& flags) {
    if (flags.cure_poison)
        target.cure_status(status_register::poison);
    if (flags.cure_regeneration)
        target.cure_status(status_register::regeneration);
    if (flags.cure_stun)
        target.cure_status(status_register::stun);
    if (flags.cure_mute)
        target.cure_status(status_register::mute);
}

} // namespace

HitResult deal_hit(Vitals& attacker, Vitals& target, const AttackDef& attack, int other_targets) {
    // An attack without a damage class skips the aim check and the fail rules: it always hits,
    // changes no stat and can still cure statuses. A miss or a failure cures nothing.
    const HitResult result = attack.damage_class == DamageClass::none
                                 ? HitResult{.kind = HitKind::hit}
                                 : deal_damaging_hit(attacker, target, attack, other_targets);
    if (result.kind == HitKind::hit)
        cure_statuses(target, attack.flags);
    return result;
}

// Returns the amount after the cap, not the HP really lost: 20 damage at 5 HP leaves 0 and returns
// 20. A negative amount heals.
int deal_status_damage(Vitals& target, int amount) {
    if (amount > 0)
        amount = capped_both_ways(amount);
    int& hp = target.cur[Stat::hp];
    // The upper limit is the larger of current and maximum HP, so damage to a fighter at 120 of
    // 100 leaves 115 after a loss of 5 and does not pull it down to 100.
    hp = saturate_to_int32(clamp_int64(std::int64_t{hp} - amount, 0, max_int(hp, target.max[Stat::hp])));
    return amount;
}

bool is_non_elemental(const AttackDef& attack) {
    for (int element = 0; element < element_count(); ++element) {
        if (attack.elements[element])
            return false;
    }
    return true;
}

// Rounds first and then holds the result to the stat range: 30000 doubled ends at 32767.
int multiply_stat(int value, double factor) {
    return clamp_to_stat(round_to_int(value * factor));
}
