/*
 * Finds the slots an attack may aim at and picks targets among them. candidate_targets starts from
 * the attack's target class, seen from the attacker's side, and then takes away slots barred by
 * the attack and targets that refuse this attacker. choose_auto_targets takes all of the remaining
 * set, its first slot, or one slot by preference. Preferences are searches for the lowest or
 * highest score, and a search that finds nothing falls back to the first candidate. The combatants
 * are only read here; what varies between equal calls comes from random draws.
 */
#include "battle/target_rules.h"

#include "foundation/numbers.h"
#include "foundation/random.h"
#include "gamedata/attacks.h"

#include <cmath>

namespace {

// One bit for each slot below the first foe, so the complement is the foes' side.
constexpr SlotSet hero_side{(1U << first_foe_slot) - 1};
constexpr int percent_chance_of_spreading = 33;
constexpr int random_target_draws = 1000;

// Shares of a stat are compared in hundredths of a percent.
constexpr int whole_share = 10000;
// Compared with squared distances, so it stands for about 447 pixels. Candidates that far off or
// farther are not found by the search for the closest.
constexpr std::int64_t farthest_close_target = 200'000;

SlotSet those_who(const Combatants& combatants, const auto& test) {
    SlotSet set;
    for (const int slot : combatant_slots)
        set[slot] = test(combatants[slot]);
    return set;
}

// `nobody` is not a bit that can be set, so it has to become the empty set. An attacker that
// remembers no last attacker or healer thus gets no target from it.
SlotSet only(int slot) {
    return slot == nobody ? SlotSet{} : SlotSet{}.set(slot);
}

SlotSet members_of_class(const Combatants& combatants, int attacker, TargetClass target_class) {
    const bool hero = is_party_slot(attacker);
    const TargetMemory& memory = combatants[attacker].memory;
    const SlotSet own_side = hero ? hero_side : ~hero_side;
    const SlotSet visible = those_who(combatants, [](const Combatant& c) { return c.sprite.visible; });
    const SlotSet party = those_who(combatants, [](const Combatant& c) { return c.holds_hero; });

    switch (target_class) {
    case TargetClass::other_side:
        return visible & ~own_side;
    case TargetClass::own_side:
        return visible & own_side;
    case TargetClass::self:
        return only(attacker);
    case TargetClass::everybody:
        return visible;
    case TargetClass::own_side_with_fallen:
        // A hero reaches the whole party here, visible or not. A foe gets just its visible side,
        // the same as with own_side.
        return hero ? party : visible & own_side;
    case TargetClass::own_side_but_self:
        return visible & own_side & ~only(attacker);
    case TargetClass::last_attacker:
        return visible & only(memory.last_attacker);
    case TargetClass::all_attackers:
        return visible & memory.attackers;
    case TargetClass::earlier_targets:
        return visible & memory.aimed_at;
    case TargetClass::stored_targets:
        // Stored targets that may be dead skip the test for visibility, which would otherwise drop
        // those whose sprites have been hidden.
        return memory.stored_may_be_dead ? memory.stored : visible & memory.stored;
    case TargetClass::fallen_heroes:
        return own_side & party & those_who(combatants, [](const Combatant& c) { return !c.alive(); });
    case TargetClass::last_healer:
        return visible & only(memory.last_healer);
    case TargetClass::all_healers:
        return visible & memory.healers;
    }
    return {};
}

SlotSet barred_by_attack(const AttackFlags& flags) {
    SlotSet barred;
    for (const int slot : hero_slots)
        barred[slot] = flags.cannot_target_hero_slot[slot];
    // The attack counts its enemy flags from 0, whereas foes' slots begin at first_foe_slot.
    for (const int slot : foe_slots)
        barred[slot] = flags.cannot_target_enemy_slot[slot - first_foe_slot];
    return barred;
}

SlotSet untargetable_by(const Combatants& combatants, int attacker) {
    return those_who(combatants, [attacker](const Combatant& target) {
        const EnemyFlags& flags = target.enemy.flags;
        return is_party_slot(attacker) ? flags.untargetable_by_heroes : flags.untargetable_by_enemies;
    });
}

using Score = std::optional<std::int64_t>;

// The first candidate with the lowest score below the bound. One without a score is passed over.
int lowest(SlotSet candidates, std::int64_t bound, const auto& score_of) {
    int best = nobody;
    for (const int slot : slots_in(candidates)) {
        // The bound sinks to each better score, and the strict comparison keeps the earlier slot
        // on a tie: scores 30, 20, 20 give the second candidate.
        if (const Score score = score_of(slot); score && *score < bound) {
            bound = *score;
            best = slot;
        }
    }
    return best;
}

// Likewise for the highest score that is not negative.
int highest(SlotSet candidates, const auto& score_of) {
    // Turns the scores round and looks for the lowest: 5 and 9 become -5 and -9, and the 9 wins.
    // The bound of 1 still lets a score of 0 through, but no negative one.
    return lowest(candidates, 1, [&](int slot) -> Score {
        const Score score = score_of(slot);
        return score ? Score{-*score} : std::nullopt;
    });
}

Score share_of_maximum(const Vitals& vitals, int stat) {
    const std::int64_t maximum = vitals.max[stat];
    // A stat with a maximum of 0 has no share, and dividing by it must be avoided. Such a
    // combatant is passed over by both percent preferences.
    if (maximum == 0)
        return std::nullopt;
    // 50 of 200 gives 2500. The sign of the maximum is moved to the numerator so that the divisor
    // is positive, and the product is made in 64 bits to keep it from overflowing.
    return floor_div64(std::int64_t{whole_share} * vitals.cur[stat] * sign_of(maximum), std::abs(maximum));
}

// Draws among all slots and throws away those that are no candidates, which gives each candidate
// the same chance. The limit on draws ends the loop for an empty set; after it
// pick_preferred_target takes the first candidate.
int random_candidate(SlotSet candidates) {
    for (int draw = 0; draw < random_target_draws; ++draw) {
        if (const int slot = random_below(combatant_count); candidates[slot])
            return slot;
    }
    return nobody;
}

// An attack's own preference comes before everything else. Without one, foes choose at random, and
// heroes take the first candidate unless the attack's setting is random.
TargetPreference preference_of(int attacker, const AttackDef& attack) {
    if (attack.preference != TargetPreference::by_default)
        return attack.preference;
    const bool random = is_foe_slot(attacker) || attack.target_setting == TargetSetting::random;
    return random ? TargetPreference::random : TargetPreference::first;
}

// `nobody` leaves the choice to the order of the slots.
int preferred_candidate(const Combatants& combatants, SlotSet candidates, int attacker,
                        const AttackDef& attack) {
    const int named = attack.preference_stat_plus_one;
    // The attack's own stat number is stored plus one, so 3 means stat 2 and 0 means the stat the
    // attack hits. The clamp keeps a number out of range from reading past the stats.
    const int stat = clamp_int(named > 0 ? named - 1 : attack.target_stat, 0, battle_stat_count - 1);
    const auto value = [&](int slot) { return combatants[slot].vitals.cur[stat]; };
    const auto share = [&](int slot) { return share_of_maximum(combatants[slot].vitals, stat); };
    const auto distance = [&](int slot) {
        return target_distance(combatants[attacker].sprite, combatants[slot].sprite);
    };

    switch (preference_of(attacker, attack)) {
    case TargetPreference::first:
        // The heroes' slots come first, so without this a hero's attack on everybody would start
        // out aimed at its own party.
        if (is_party_slot(attacker) && attack.target_class == TargetClass::everybody)
            return first_slot_in(candidates & ~hero_side);
        return nobody;
    case TargetPreference::closest:
        return lowest(candidates, farthest_close_target, distance);
    case TargetPreference::farthest:
        return highest(candidates, distance);
    case TargetPreference::random:
        return random_candidate(candidates);
    case TargetPreference::weakest:
        // A value at or above the bound is never picked, so if all candidates stand that high the
        // first slot is taken instead.
        return lowest(candidates, int16_max, value);
    case TargetPreference::strongest:
        return highest(candidates, value);
    case TargetPreference::weakest_percent:
        // One above the full share, so that a combatant at exactly 100 percent can still be
        // chosen. Those above their maximum are passed over.
        return lowest(candidates, whole_share + 1, share);
    case TargetPreference::strongest_percent:
        return highest(candidates, share);
    default:
        return nobody;
    }
}

int random_hero_slot() {
    return random_below(size_of(hero_slots));
}

int random_foe_slot() {
    return first_foe_slot + random_below(size_of(foe_slots));
}

} // namespace

SlotSet candidate_targets(const Combatants& combatants, int attacker, const AttackDef& attack) {
    SlotSet candidates = members_of_class(combatants, attacker, attack.target_class);
    candidates &= ~barred_by_attack(attack.flags);
    // An attacker aiming at itself is not held back by its own untargetable flags. The slots
    // barred by the attack count even then.
    if (attack.target_class != TargetClass::self)
        candidates &= ~untargetable_by(combatants, attacker);
    return candidates;
}

// Has to agree with members_of_class: these are the classes that let a hero's set hold members
// whose sprites are not visible.
bool can_target_dead(const Combatants& combatants, int attacker, const AttackDef& attack) {
    if (!is_party_slot(attacker))
        return false;
    if (attack.target_class == TargetClass::stored_targets)
        return combatants[attacker].memory.stored_may_be_dead;
    return attack.target_class == TargetClass::own_side_with_fallen ||
           attack.target_class == TargetClass::fallen_heroes;
}

int pick_preferred_target(const Combatants& combatants, SlotSet candidates, int attacker,
                          const AttackDef& attack) {
    if (candidates.none())
        return nobody;
    const int preferred = preferred_candidate(combatants, candidates, attacker, attack);
    return preferred != nobody ? preferred : first_slot_in(candidates);
}

TargetList choose_auto_targets(const Combatants& combatants, int attacker, const AttackDef& attack) {
    const SlotSet candidates = candidate_targets(combatants, attacker, attack);
    if (candidates.none())
        return {};
    switch (attack.target_setting) {
    case TargetSetting::all:
        return slots_in(candidates);
    case TargetSetting::first:
        return {first_slot_in(candidates)};
    // Takes all candidates in about a third of the cases, and otherwise goes on to choose a single
    // one.
    case TargetSetting::one_or_all:
        if (random_below(100) < percent_chance_of_spreading)
            return slots_in(candidates);
        [[fallthrough]];
    case TargetSetting::one:
    case TargetSetting::random:
        // The random setting ends in the same choice as `one`. It draws at random only when the
        // attack names no preference; a named one, such as the weakest, still decides.
        return {pick_preferred_target(combatants, candidates, attacker, attack)};
    }
    return {};
}

// Measures between the middles of the widths and the bottom edges. With 30 across and 40 down the
// result is 2500, and the distance in pixels 50. The square orders targets just as the root would,
// so the searches do without it.
std::int64_t target_distance(const BattleSprite& a, const BattleSprite& b) {
    const std::int64_t dx = (a.x + a.w / 2) - (b.x + b.w / 2);
    const std::int64_t dy = a.bottom() - b.bottom();
    return dx * dx + dy * dy;
}

int target_distance_in_pixels(const BattleSprite& a, const BattleSprite& b) {
    return round_to_int(std::sqrt(static_cast<double>(target_distance(a, b))));
}

// The draw looks at neither life nor visibility, and can land on the attacker itself.
int random_ally_slot(int attacker) {
    return is_party_slot(attacker) ? random_hero_slot() : random_foe_slot();
}

int random_opponent_slot(int attacker) {
    return is_party_slot(attacker) ? random_foe_slot() : random_hero_slot();
}
