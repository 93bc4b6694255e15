// The rules that are functions of plain values. The expected numbers were worked out by hand.
#include "battle/attack_chains.h"
#include "battle/attack_costs.h"
#include "battle/damage.h"
#include "battle/elemental_resists.h"
#include "battle/enemy_choice.h"
#include "battle/enemy_spawning.h"
#include "battle/target_rules.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "gamedata/general_data.h"
#include "support/arena.h"
#include "support/scratch.h"
#include "world/inventory.h"
#include "world/tags.h"

#include <gmock/gmock.h>

#include <cmath>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Kept outside the function because a lambda without captures can read only variables of static
// lifetime.
double fixed_roll = 0;

// The fraction runs from 0 to just below 1. It answers each later draw until another call changes
// it, so one hit that draws twice gets the same number both times.
void always_roll(double fraction) {
    fixed_roll = fraction;
    replace_random_source([] { return fixed_roll; });
}

// Attack 100 and magic 60, with 300 of 500 HP, against defence 40 and will 20, with 600 of 1000 HP.
struct Duel {
    Vitals attacker;
    Vitals target;
    AttackDef attack = sure_attack("Hit");
    // Counts the targets besides this one, so 2 makes the damage divide by three.
    int other_targets = 0;

    Duel() {
        // Clears the rules and the damage cap that an earlier row or test may have set. It has to
        // come before the element count, which would otherwise be wiped again.
        gen = {};
        gen[gen_word::element_count] = 2;
        // The places are HP, MP, attack, aim, defence, dodge, magic and will. The attacker's list
        // stops at magic, the target's goes on to will.
        attacker.cur.assign({{300, 10, 100, 50, 0, 0, 60}});
        attacker.max.assign({{500, 10, 100, 50, 0, 0, 60}});
        target.cur.assign({{600, 90, 0, 0, 40, 0, 0, 20}});
        target.max.assign({{1000, 90, 0, 0, 40, 0, 0, 20}});
        // The attack carries element 0 and not element 1, so a row that changes the target's value
        // for element 1 expects the normal damage.
        attack.elements[0] = true;
    }

    // Changes both fighters for good. Tests that call it repeatedly build on the HP and the
    // remembered damage of the hit before.
    HitResult hit() { return deal_hit(attacker, target, attack, other_targets); }
};

// One row of the table. The arrange function runs after the constructor of Duel, so it may also
// set general data and rules without having them cleared. The shown damage is negative for a cure,
// and hp_after starts out from 600.
struct DamageCase {
    const char* name;
    void (*arrange)(Duel&);
    int shown;
    int hp_after;
};

// clang-format off
constexpr DamageCase damage_cases[] = {
    {"normal", [](Duel&) {}, 80, 520},
    {"weak", [](Duel& d) { d.attack.damage_class = DamageClass::weak; }, 76, 524},
    {"strong", [](Duel& d) { d.attack.damage_class = DamageClass::strong; }, 90, 510},
    {"no defence", [](Duel& d) { d.attack.damage_class = DamageClass::no_defence; }, 100, 500},
    {"a half goes to the even side", [](Duel& d) { d.target.cur[Stat::defence] = 43; }, 78, 522},
    {"magic against will", [](Duel& d) { d.attack.base_stat = BaseStat::magic; }, 50, 550},
    {"lost HP", [](Duel& d) { d.attack.base_stat = BaseStat::lost_hp; }, 180, 420},
    {"aim as the base", [](Duel& d) { d.attack.base_stat = static_cast<BaseStat>(9); }, 30, 570},
    {"MP as the defence", [](Duel& d) { d.attack.defence_stat_plus_one = 2; }, 55, 545},
    {"extra", [](Duel& d) { d.attack.extra_percent = 50; }, 120, 480},
    {"divided by three", [](Duel& d) { d.attack.flags.divide_among_targets = true; d.other_targets = 2; }, 27, 573},
    {"at least one", [](Duel& d) { d.target.cur[Stat::defence] = 999; }, 1, 599},
    {"zero allowed", [](Duel& d) { d.target.cur[Stat::defence] = 999; d.attack.flags.allow_zero = true; }, 0, 600},
    {"weakness", [](Duel& d) { d.target.elementals[0] = 2; }, 160, 440},
    {"another element", [](Duel& d) { d.target.elementals[1] = 2; }, 80, 520},
    {"immune", [](Duel& d) { d.target.elementals[0] = 0; }, 1, 599},
    {"truly immune", [](Duel& d) { d.target.elementals[0] = 0; set_rule(Rule::immunity_deals_no_damage, true); }, 0, 600},
    {"absorbed", [](Duel& d) { d.target.elementals[0] = -1; }, -80, 680},
    {"not a number", [](Duel& d) { d.target.elementals[0] = NAN; d.attack.flags.allow_zero = true; }, 0, 600},
    {"beyond 32 bits", [](Duel& d) { d.target.elementals[0] = 1e30F; d.attack.flags.no_randomness = false; }, int32_max, 0},
    {"capped", [](Duel&) { gen[gen_word::damage_cap] = 50; }, 50, 550},
    {"only shown", [](Duel& d) { gen[gen_word::damage_cap] = 50; d.attack.flags.show_only = true; }, 80, 600},
    {"cure", [](Duel& d) { d.attack.flags.cure = true; }, -80, 680},
    {"cure of the undead", [](Duel& d) { d.attack.flags.cure = d.target.harmed_by_cures = true; }, 80, 520},
    {"cure up to the maximum", [](Duel& d) { d.attack.flags.cure = true; d.attack.extra_percent = 900; }, -800, 1000},
    {"cure beyond it", [](Duel& d) { d.attack.flags.cure = d.attack.flags.may_exceed_maximum = true; d.attack.extra_percent = 900; }, -800, 1400},
    {"cure shown within range", [](Duel& d) { d.attack.flags.cure = d.attack.flags.stay_within_range = true; d.attack.extra_percent = 900; }, -400, 1000},
    {"harm shown within range", [](Duel& d) { d.attack.flags.stay_within_range = true; d.attack.extra_percent = 900; }, 600, 0},
    {"reset first", [](Duel& d) { d.attack.flags.reset_stat_first = true; }, 80, 920},
    {"reset before it defends", [](Duel& d) { d.attack.target_stat = static_cast<int>(Stat::defence); d.attack.flags.reset_stat_first = true; d.target.cur[Stat::defence] = 0; }, 80, 600},
    {"set to half the maximum", [](Duel& d) { d.attack.damage_class = DamageClass::percent_of_maximum; d.attack.extra_percent = -50; }, 100, 500},
    {"set to a quarter", [](Duel& d) { d.attack.damage_class = DamageClass::percent_of_current; d.attack.extra_percent = -75; }, 450, 150},
    {"lose a quarter", [](Duel& d) { d.attack.damage_class = DamageClass::percent_of_current; d.attack.extra_percent = -75; d.attack.flags.percentage_as_change = true; }, 150, 450},
    {"MP instead", [](Duel& d) { d.attack.flags.mp_instead_of_hp = true; }, 80, 600},
    {"lowest roll", [](Duel& d) { d.attack.flags.no_randomness = false; always_roll(0); }, 64, 536},
    {"highest roll", [](Duel& d) { d.attack.flags.no_randomness = false; always_roll(0.999); }, 95, 505},
};
// clang-format on

// Heroes 0 to 2, of whom 1 has fallen, against enemies 4 to 6 in a row, of whom 6 is out of sight.
Combatants battlefield() {
    Combatants field;
    // Slots that are not put keep their defaults. Whether a slot counts as a hero's follows from
    // its number.
    const auto put = [&](int slot, int x, int hp, int max_hp, bool visible) {
        field[slot].holds_hero = is_party_slot(slot);
        field[slot].sprite = {.visible = visible, .x = x};
        field[slot].vitals.cur[Stat::hp] = hp;
        field[slot].vitals.max[Stat::hp] = max_hp;
    };
    // The hidden enemy 6 has the lowest HP of those above zero, so a choice of the weakest that
    // lands on it has missed the visibility test. In percent of the maximum, hero 0 stands at 50,
    // hero 2 at 75, enemy 4 at 100 and enemy 5 at 40.
    put(0, 240, 50, 100, true);
    put(1, 248, 0, 100, false);
    put(2, 256, 30, 40, true);
    put(4, 10, 19, 19, true);
    put(5, 60, 400, 1000, true);
    put(6, 110, 10, 10, false);
    return field;
}

} // namespace

// The normal case takes half the defence off the attack: 100 - 40 / 2 = 80, and 600 - 80 = 520.
// With defence 43 the result is 78.5, which rounds to the even 78. Lost HP as the base gives 500 -
// 300 = 200, less 20. An extra 900 percent makes 80 into 800, so a cure would reach 1400 but stops
// at 1000 unless it may exceed the maximum. Setting HP to a quarter leaves 150 of 600 and so shows
// 450, while losing a quarter shows 150.
TEST(Damage, FollowsTheFormulas) {
    for (const DamageCase& row : damage_cases) {
        // A new Duel for each row restores the HP and clears the general data, so the rows do not
        // depend on their order.
        Duel duel;
        row.arrange(duel);
        EXPECT_EQ(duel.hit().damage, row.shown) << row.name;
        EXPECT_EQ(duel.target.cur[Stat::hp], row.hp_after) << row.name;
    }
}

// The three hits share one Duel and cannot be reordered, because the second uses the damage
// remembered from the first, and the third finds the target at 600 - 80 - 240 = 280 HP.
TEST(Damage, DrainsIntoTheAttackerWithinItsLimitsAndIsRemembered) {
    Duel duel;
    duel.attack.flags.drain = true;
    duel.hit();
    // The attacker gains what the target lost: 300 + 80.
    EXPECT_EQ(duel.attacker.cur[Stat::hp], 380);
    EXPECT_EQ(duel.attacker.damage_last_dealt, 80);

    duel.attack.base_stat = BaseStat::target_damage_last_taken;
    duel.attack.extra_percent = 300;
    // The remembered 80 less half the defence is 60, and an extra 300 percent makes that 240.
    EXPECT_EQ(duel.hit().damage, 240);
    // 380 + 240 would be 620, but draining stops at the maximum of 500.
    EXPECT_EQ(duel.attacker.cur[Stat::hp], 500);

    duel.attack.flags.may_exceed_maximum = true;
    duel.target.elementals[0] = 1e30F;
    // The change is what the target really lost, its last 280 HP, however large the computed
    // damage.
    EXPECT_EQ(duel.hit().change, -280);
    // Exceeding the maximum still has a ceiling, the largest 16-bit number.
    EXPECT_EQ(duel.attacker.cur[Stat::hp], int16_max);
}

// The contests compare aim 50 with a quarter of the dodge (200 / 4 ties and connects, 204 / 4 = 51
// misses), with half of it (100 and 102) or with the whole of it (51). Magic 60 meets 1.25 times
// the will: 48 gives 60 and connects, 49 gives 61.25. In the percent classes the roll must stay
// below the chance: aim 50 against dodge 20 is 50 * 0.8 = 40 percent, and magic 60 against will 50
// is 30 percent.
TEST(Hits, ConnectByTheirAimClass) {
    struct Case {
        AimClass aim;
        int evasion; // the target's dodge and will, against aim 50 and magic 60
        double roll;
        bool connects;
    };
    // A roll of one half leaves both sides of a contest at their plain values.
    for (const Case& row : std::initializer_list<Case>{{AimClass::normal, 200, 0.5, true},
                                                       {AimClass::normal, 204, 0.5, false},
                                                       {AimClass::poor, 100, 0.5, true},
                                                       {AimClass::poor, 102, 0.5, false},
                                                       {AimClass::bad, 51, 0.5, false},
                                                       {AimClass::magic, 48, 0.5, true},
                                                       {AimClass::magic, 49, 0.5, false},
                                                       {AimClass::aim_and_dodge_percent, 20, 0.39, true},
                                                       {AimClass::aim_and_dodge_percent, 20, 0.41, false},
                                                       {AimClass::aim_percent, 99, 0.49, true},
                                                       {AimClass::magic_and_will_percent, 50, 0.31, false},
                                                       {AimClass::magic_percent, 99, 0.59, true}}) {
        Duel duel;
        duel.attack.aim_class = row.aim;
        // Both are set so that a row needs one number, whichever of the two its aim class looks
        // at.
        duel.target.cur[Stat::dodge] = duel.target.cur[Stat::will] = row.evasion;
        always_roll(row.roll);
        EXPECT_EQ(duel.hit().kind, row.connects ? HitKind::hit : HitKind::miss)
            << static_cast<int>(row.aim) << " against " << row.evasion;
    }
}

// The rule is set for element 1, which the attack does not carry, and still decides. The limit is
// strict: 0.5 is not below 0.5. A value of -1 is below it, until the rule about absolute values
// turns it into 1.
TEST(Hits, FailByStatusAndByTheRuleOfAnyElement) {
    Duel duel;
    duel.attack.fail_rules[1] = {FailKind::below, 0.5F};
    duel.target.elementals[1] = 0.5F;
    EXPECT_EQ(duel.hit().kind, HitKind::hit);
    duel.target.elementals[1] = -1;
    EXPECT_EQ(duel.hit().kind, HitKind::fail);
    set_rule(Rule::fail_rules_use_absolute_values, true);
    EXPECT_EQ(duel.hit().kind, HitKind::hit);

    // A register below its full value means that the status is present. Failing on poison comes
    // before curing it, so with both flags set the target stays poisoned.
    duel.target.cur[status_register::poison] = 990;
    duel.attack.flags.fail_if_poisoned = duel.attack.flags.cure_poison = true;
    EXPECT_EQ(duel.hit().kind, HitKind::fail);
    EXPECT_TRUE(duel.target.has_status(status_register::poison));

    // An attack without damage neither misses nor fails.
    duel.attack.damage_class = DamageClass::none;
    // Without a damage class there is no damage value at all, as opposed to a damage of zero. The
    // cure, which the failure held back before, now takes effect.
    EXPECT_EQ(duel.hit().damage, std::nullopt);
    EXPECT_FALSE(duel.target.has_status(status_register::poison));
}

// A single value passes through the blend unchanged. The product of -2 and -0.25 is given as -0.5,
// not 0.5, so two absorbing values still absorb. The sum adds up the distances from 1: 1 + (2 - 1)
// + (0.25 - 1) = 1.25. NaN and infinity leave the result as if they were not in the list, and an
// unknown method gives 0.
TEST(Resistances, MergeByTheGamesMethod) {
    struct Case {
        MergeMethod method;
        std::vector<float> values;
        double merged;
    };
    // The tolerance is needed because the expected blends are written to three places and the
    // inputs are floats.
    for (const Case& row : std::initializer_list<Case>{{MergeMethod::blend, {0}, 0},
                                                       {MergeMethod::blend, {0.12F}, 0.12},
                                                       {MergeMethod::blend, {0.24F}, 0.24},
                                                       {MergeMethod::blend, {2, 2, 1}, 2},
                                                       {MergeMethod::blend, {1, 0.5F}, 0.698},
                                                       {MergeMethod::blend, {2, -0.12F}, -0.24},
                                                       {MergeMethod::product, {-2, -0.25F, NAN}, -0.5},
                                                       {MergeMethod::sum, {2, 0.25F, INFINITY}, 1.25},
                                                       {static_cast<MergeMethod>(3), {1}, 0}})
        EXPECT_NEAR(merge_elemental_values(row.values, row.method), row.merged, 0.0005)
            << testing::PrintToString(row.values);
}

// Focus takes its percentage off the cost: 50 * 0.78 = 39. A cost of 3.5 rounds to 4. Negative
// focus does not raise the cost, and focus above 100 makes it negative.
TEST(Costs, AreLoweredByFocusAndTestedExceptForHpAndMoney) {
    EXPECT_EQ(focus_adjusted_cost(50, 22), 39);
    EXPECT_EQ(focus_adjusted_cost(7, 50), 4);
    EXPECT_EQ(focus_adjusted_cost(10, -50), 10);
    EXPECT_EQ(focus_adjusted_cost(10, 150), -5);

    Vitals caster;
    // One MP short of nothing once focus is 22, and 11 short without it, so the same caster covers
    // both sides.
    caster.cur[Stat::mp] = 39;
    // The HP and money costs of 999 stay in place throughout, to show that neither blocks the
    // attack.
    AttackDef spell{.mp_cost = 50, .hp_cost = 999, .money_cost = 999, .flags = {.blocked_by_mute = true}};
    EXPECT_FALSE(can_afford_attack(spell, 0, caster));
    caster.cur[Stat::focus] = 22;
    EXPECT_TRUE(can_afford_attack(spell, 0, caster));
    // Level MP is counted by level from 0: the first level has none left, the second has one. The
    // last argument of the call names the level.
    level_mp[0] = {0, 1};
    EXPECT_FALSE(can_afford_attack(spell, 0, caster, 0));
    EXPECT_TRUE(can_afford_attack(spell, 0, caster, 1));

    inventory[0] = {.used = true, .item = 4, .count = 1};
    // Item 4 is written as 5 here. The party holds one and the cost is two, which stops a hero but
    // not an enemy, since enemies need no items.
    spell.item_costs[2] = {.item_plus_one = 5, .count = 2};
    EXPECT_FALSE(can_afford_attack(spell, 0, caster));
    EXPECT_TRUE(can_afford_attack(spell, first_foe_slot, caster));
    // At zero the mute register marks the caster as mute. The enemy slot could afford the spell a
    // moment ago, so mute alone explains the refusal.
    caster.cur[status_register::mute] = 0;
    EXPECT_FALSE(can_afford_attack(spell, first_foe_slot, caster));
}

// Each class is asked for hero 0 and for enemy 4. The fallen hero 1 and the hidden enemy 6 appear
// only where a class or a flag lets them in.
TEST(Targets, BelongToTheirClass) {
    struct Case {
        TargetClass target_class;
        TargetList of_hero;
        TargetList of_enemy;
    };
    Combatants field = battlefield();
    // In the masks, bit n stands for slot n. The attackers are 4, 5 and 6, of whom 6 drops out
    // because it is hidden. The healers are 1 and 2, of whom 1 has fallen, and as the last healer
    // it leaves an empty list.
    field[0].memory = {.last_attacker = 5,
                       .last_healer = 1,
                       .attackers = 0b1110000,
                       .healers = 0b110,
                       .aimed_at = 0b10000,
                       .stored = 0b110,
                       .stored_may_be_dead = true};
    // The same stored slots as for hero 0, but without stored_may_be_dead, so the fallen hero 1 is
    // left out.
    field[4].memory.stored = 0b110;
    for (const Case& row : std::initializer_list<Case>{{TargetClass::other_side, {4, 5}, {0, 2}},
                                                       {TargetClass::own_side, {0, 2}, {4, 5}},
                                                       {TargetClass::self, {0}, {4}},
                                                       {TargetClass::everybody, {0, 2, 4, 5}, {0, 2, 4, 5}},
                                                       {TargetClass::own_side_with_fallen, {0, 1, 2}, {4, 5}},
                                                       {TargetClass::own_side_but_self, {2}, {5}},
                                                       {TargetClass::last_attacker, {5}, {}},
                                                       {TargetClass::all_attackers, {4, 5}, {}},
                                                       {TargetClass::earlier_targets, {4}, {}},
                                                       {TargetClass::stored_targets, {1, 2}, {2}},
                                                       {TargetClass::fallen_heroes, {1}, {}},
                                                       {TargetClass::last_healer, {}, {}},
                                                       {TargetClass::all_healers, {2}, {}}}) {
        const AttackDef attack{.target_class = row.target_class};
        EXPECT_EQ(slots_in(candidate_targets(field, 0, attack)), row.of_hero)
            << static_cast<int>(row.target_class);
        EXPECT_EQ(slots_in(candidate_targets(field, 4, attack)), row.of_enemy)
            << static_cast<int>(row.target_class);
    }

    AttackDef picky{.target_class = TargetClass::everybody};
    // The enemy index counts from the first foe, so 0 bars slot 4. Together with hero slot 2 that
    // leaves 0 and 5 of the four.
    picky.flags.cannot_target_hero_slot[2] = picky.flags.cannot_target_enemy_slot[0] = true;
    // Applies to attacking heroes only: hero 0 loses slot 5 as a target, while enemy 4 may still
    // pick it.
    field[5].enemy.flags.untargetable_by_heroes = true;
    EXPECT_THAT(slots_in(candidate_targets(field, 0, picky)), ElementsAre(0));
    EXPECT_THAT(slots_in(candidate_targets(field, 4, picky)), ElementsAre(0, 5));
}

TEST(Targets, AreChosenByPreferenceAndSetting) {
    const Combatants field = battlefield();
    // Chooses for hero 2, who stands at x 256, and takes the first target. The stat is given plus
    // one, and 0 leaves the preference to its usual stat.
    const auto choice = [&](TargetPreference preference, int stat_plus_one = 0) {
        return choose_auto_targets(field, 2,
                                   {.target_class = TargetClass::everybody,
                                    .preference = preference,
                                    .preference_stat_plus_one = stat_plus_one})
            .at(0);
    };
    EXPECT_EQ(choice(TargetPreference::by_default), 4);
    // Everybody includes the attacker, who is at distance 0 from himself. The farthest is enemy 4,
    // at 256 - 10 = 246.
    EXPECT_EQ(choice(TargetPreference::closest), 2);
    EXPECT_EQ(choice(TargetPreference::farthest), 4);
    EXPECT_EQ(choice(TargetPreference::weakest), 4);
    EXPECT_EQ(choice(TargetPreference::strongest), 5);
    EXPECT_EQ(choice(TargetPreference::weakest_percent), 5);
    EXPECT_EQ(choice(TargetPreference::strongest_percent), 4);
    // Stat 1 is MP. With a maximum of zero for everybody nobody stands out, and the first
    // candidate wins. The full registers in the next check tie in the same way.
    EXPECT_EQ(choice(TargetPreference::weakest_percent, 2), 0) << "nobody has any MP";
    EXPECT_EQ(choice(TargetPreference::strongest, 500), 0) << "everybody's mute register is full";

    // The target class is left at its default, the other side. A roll below one third takes all of
    // them, so 0.32 and 0.335 lie on either side of the limit.
    const AttackDef either{.target_setting = TargetSetting::one_or_all};
    always_roll(0.32);
    EXPECT_THAT(choose_auto_targets(field, 0, either), ElementsAre(4, 5));
    always_roll(0.335);
    EXPECT_THAT(choose_auto_targets(field, 0, either), ElementsAre(4));
    always_roll(0.2);
    EXPECT_THAT(choose_auto_targets(field, 4, {}), ElementsAre(2)) << "enemies choose at random";
}

// Hero 0 has 50 of 100 HP, which makes the value and the percentage alike. The comparisons are
// strict: 50 is above 49 and below 51, but neither above nor below 50.
TEST(Chains, HoldByTagsOrByTheAttackersStats) {
    const Vitals attacker = battlefield()[0].vitals;
    const auto holds = [&](ChainMode mode, int value1, int value2) {
        return chain_condition_holds({.mode = mode, .value1 = value1, .value2 = value2}, attacker);
    };
    EXPECT_TRUE(holds(ChainMode::stat_above, 0, 49));
    EXPECT_FALSE(holds(ChainMode::stat_below, 0, 50));
    EXPECT_FALSE(holds(ChainMode::stat_above_percent, 0, 50));
    EXPECT_TRUE(holds(ChainMode::stat_below_percent, 0, 51));
    EXPECT_FALSE(holds(ChainMode::stat_below, 16, 999));

    // A negative number asks for a tag to be off, so 7 and -8 hold while tag 7 is on and tag 8
    // off. Both tags of a pair must agree. An invalid number makes the condition fail and leaves a
    // line in the log.
    set_tag(7, true);
    EXPECT_TRUE(holds(ChainMode::tags, 7, -8));
    EXPECT_FALSE(holds(ChainMode::tags, 0, 8));
    EXPECT_FALSE(holds(ChainMode::tags, 7, -2048));
    EXPECT_THAT(logged(), HasSubstr("chain: invalid tag check 7 -2048"));
}

// Desperation begins below a fifth of the maximum: of 1000 HP, 200 is still regular and 199 is
// not. Being alone outranks it. An empty list falls through to the next one, so emptying them one
// by one walks down the order.
TEST(Enemies, PreferTheAloneListThenTheDesperateOneThenTheRegularOne) {
    Combatant enemy = battlefield()[5];
    enemy.enemy = {.regular_attacks = {1}, .desperation_attacks = {2}, .alone_attacks = {3}};
    enemy.vitals.cur[Stat::hp] = 200;
    EXPECT_EQ(enemy_attack_list(enemy, false)[0], 1);
    enemy.vitals.cur[Stat::hp] = 199;
    EXPECT_EQ(enemy_attack_list(enemy, false)[0], 2);
    EXPECT_EQ(enemy_attack_list(enemy, true)[0], 3);
    enemy.enemy.alone_attacks = {};
    EXPECT_EQ(enemy_attack_list(enemy, true)[0], 2);
    enemy.enemy.desperation_attacks = {};
    EXPECT_EQ(enemy_attack_list(enemy, true)[0], 1);
}

// The numbers are the current value, the old maximum and the new maximum. A plain keep may end up
// above the new maximum, here 30 of 20. An old maximum of 0 has no fraction to keep and gives 0
// instead of a division by zero.
TEST(Enemies, CarryTheirStatsThroughATransformationByItsRule) {
    EXPECT_EQ(transformed_stat(TransformRule::keep, 30, 60, 20), 30);
    EXPECT_EQ(transformed_stat(TransformRule::restore, 30, 60, 200), 200);
    EXPECT_EQ(transformed_stat(TransformRule::keep_fraction, 30, 0, 200), 0);
    EXPECT_EQ(transformed_stat(TransformRule::keep_within_maximum, 30, 60, 20), 20);
}
