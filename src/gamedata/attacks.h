// Attack definitions. The first 40 words of each are in the ".dt6" lump and the rest in "attack.bin".
#pragma once

#include "gamedata/attack_codes.h"
#include "gamedata/elementals.h"
#include "gamedata/sprite_choice.h"

#include <array>
#include <span>
#include <string>
#include <vector>

constexpr int attack_name_limit = 10;
constexpr int attack_text_limit = 38;

// Caption times other than a number of frames. Any negative one means no caption.
namespace caption_time {
constexpr int not_shown = -1;
constexpr int until_attack_ends = 0;
} // namespace caption_time

struct AttackTagRule {
    int tag = 0; // set, or cleared when negated
    AttackEvent event = AttackEvent::never;
    int condition = 0; // a tag that must be set, or clear when negated; 0 always holds

    bool operator==(const AttackTagRule&) const = default;
};

struct AttackItemCost {
    int item_plus_one = 0;
    int count = 0; // a negative count gives items

    bool operator==(const AttackItemCost&) const = default;
};

struct FailRule {
    FailKind kind = FailKind::never;
    float threshold = 0;

    bool operator==(const FailRule&) const = default;
};

struct AttackChain {
    int attack_plus_one = 0;
    int chance = 0; // percent
    ChainMode mode = ChainMode::always;
    int value1 = 0;
    int value2 = 0;
    bool must_know = false;
    bool no_delay = false;
    bool no_block = false;
    bool no_retarget = false;

    bool operator==(const AttackChain&) const = default;
};

struct AttackFlags {
    // Targets.
    std::array<bool, 8> cannot_target_enemy_slot{};
    std::array<bool, 4> cannot_target_hero_slot{};
    bool automatic_targeting = false;
    bool store_target = false;
    bool forget_stored_targets = false;

    // Damage.
    bool cure = false;
    bool divide_among_targets = false;
    bool drain = false;
    bool exact_hits = false;
    bool show_only = false; // the damage is shown but not dealt
    bool reset_stat_first = false;
    bool may_exceed_maximum = false;
    bool mp_instead_of_hp = false;
    bool no_randomness = false;
    bool allow_zero = false;
    bool percentage_as_change = false;
    bool stay_within_range = false;

    // The target's status.
    bool fail_if_poisoned = false;
    bool fail_if_regenerating = false;
    bool fail_if_stunned = false;
    bool fail_if_muted = false;
    bool cure_poison = false;
    bool cure_regeneration = false;
    bool cure_stun = false;
    bool cure_mute = false;

    // Other effects of a hit.
    bool steal = false;
    bool erase_rewards = false;
    bool party_runs_away = false;
    bool cancels_target_action = false;
    bool no_spawn_on_hit = false;
    bool no_spawn_on_kill = false;

    // When it can be used.
    bool usable_outside_battle = false;
    bool blocked_by_mute = false;
    bool test_cost_in_menus = false;
    bool test_cost_as_item = false;
    bool test_cost_at_start = false;
    bool chain_only_after_hit = false;
    bool cannot_be_cancelled = false;
    bool non_blocking = false;

    // Looks.
    bool unflipped_effect = false;
    bool show_name = false;
    bool hide_damage = false;
    bool no_recoil = false;

    bool operator==(const AttackFlags&) const = default;
};

struct AttackDef {
    int id = 0; // not stored
    std::string name{};
    std::string description{};

    SpriteChoice effect{};
    EffectCycle effect_cycle = EffectCycle::forward;
    AttackPattern pattern = AttackPattern::on_target;
    AttackerAnimation attacker_animation = AttackerAnimation::strike;
    std::string caption{};
    int caption_time = caption_time::until_attack_ends;
    int caption_delay = 0;
    int sound_plus_one = 0;
    int learn_sound_plus_one = 0;

    TargetClass target_class = TargetClass::other_side;
    TargetSetting target_setting = TargetSetting::one;
    TargetPreference preference = TargetPreference::by_default;
    int preference_stat_plus_one = 0; // 0: the target stat

    int delay = 0; // in steps of the battle clock
    int hits = 1;
    AimClass aim_class = AimClass::normal;
    DamageClass damage_class = DamageClass::normal;
    BaseStat base_stat = BaseStat::attack;
    int defence_stat_plus_one = 0; // 0: the one that goes with the base stat
    int target_stat = 0;           // a stat or a status register
    int extra_percent = 0;
    std::array<bool, max_elements> elements{};
    std::array<FailRule, max_elements> fail_rules{};

    int mp_cost = 0;
    int hp_cost = 0;
    int money_cost = 0;
    std::array<AttackItemCost, 3> item_costs{};

    std::array<AttackTagRule, 2> tag_rules{};
    int transform_enemy_plus_one = 0;
    TransformRule transform_hp_rule = TransformRule::keep;
    TransformRule transform_stats_rule = TransformRule::keep;

    AttackChain chain{};
    AttackChain else_chain{};    // tried when the first does not happen
    AttackChain instead_chain{}; // tried before the attack, which it replaces

    AttackFlags flags{};

    bool operator==(const AttackDef&) const = default;
};

// An attack that the game does not hold comes from a record of zeros.
AttackDef loadattackdata(int attack);

// The fail rules are stored in the current form only.
bool save_attack(const AttackDef& definition, int attack);

// What follows is for code that works on the record as stored: both halves as one buffer of words.

namespace attack_word {
constexpr int damage_class = 5;
constexpr int extra_percent = 11;
constexpr int target_stat = 18;
constexpr int bits = 20;
constexpr int name = 24;      // the characters follow after one unused word
constexpr int extension = 40; // the first word of "attack.bin"
constexpr int more_bits = 65;
constexpr int item_costs = 93;
constexpr int sound = 99;
constexpr int fail_rules = 121;
} // namespace attack_word

constexpr int attack_name_gap = 1;
constexpr int fail_rule_words = 3;

// Counted from attack_word::bits.
namespace attack_bit {
constexpr int cure = 0;
constexpr int mp_instead_of_hp = 60;
} // namespace attack_bit

// Counted from attack_word::more_bits.
namespace attack_more_bit {
constexpr int cancels_target_action = 12;
} // namespace attack_more_bit

// Long enough for the larger of the game's and our own record.
std::vector<int> loadattackbuffer(int attack);
bool saveattackbuffer(std::span<const int> buffer, int attack);
AttackDef convertattackdata(std::span<const int> buffer);

// The two halves by themselves. A game without "attack.bin" records reads and writes none.
void loadoldattackdata(std::span<int> words, int attack);
void loadnewattackdata(std::span<int> words, int attack);
bool saveoldattackdata(std::span<const int> words, int attack);
bool savenewattackdata(std::span<const int> words, int attack);

FailRule UnpackFailRule(std::span<const int> buffer, int word);
void PackFailRule(FailRule rule, std::span<int> buffer, int word);

// The rule that an element has in games from before there were fail rules.
FailRule OldFailRule(std::span<const int> buffer, int element);
