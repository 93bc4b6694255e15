/*
 * Translates attacks between their stored form, a run of numbered words, and AttackDef. A record
 * is split over two files: the words before attack_word::extension come from one and the rest from
 * the other, and both are joined in a single buffer. The layout functions tie each field to its
 * word or bit and serve reading and writing alike, so the two directions cannot drift apart.
 * Loading fills the buffer, decodes it and then adjusts the fail rules for games that still use
 * the old bits; saving encodes a buffer and splits it again.
 */
#include "gamedata/attacks.h"

#include "foundation/bit_arrays.h"
#include "foundation/game_paths.h"
#include "foundation/records.h"
#include "gamedata/fix_bits.h"
#include "gamedata/record_fields.h"

namespace {

// Word numbers of one chain's fields. They are passed in because the three chains are not stored
// in the same order: the first has its attack and chance at 12 and 13, far from its mode at 101,
// while the others have the mode between attack and chance. The second value follows the first, so
// values = 102 also claims word 103.
struct ChainWords {
    int attack;
    int chance;
    int mode;
    int values;
    int flags;
};

void chain_layout(RecordFields& fields, AttackChain& chain, ChainWords words) {
    fields.word(words.attack, chain.attack_plus_one);
    fields.word(words.chance, chain.chance);
    fields.word(words.mode, chain.mode);
    fields.word(words.values, chain.value1);
    fields.word(words.values + 1, chain.value2);
    fields.bit(words.flags, 0, chain.must_know);
    fields.bit(words.flags, 1, chain.no_delay);
    fields.bit(words.flags, 2, chain.no_block);
    fields.bit(words.flags, 3, chain.no_retarget);
}

// Takes three words in a row: the rule at 59 fills 59 to 61, and the next one starts at 62.
void tag_rule_layout(RecordFields& fields, AttackTagRule& rule, int first) {
    fields.word(first, rule.tag);
    fields.word(first + 1, rule.event);
    fields.word(first + 2, rule.condition);
}

// Each cost takes two neighbouring words, so cost number i starts at item_costs + 2 * i.
void item_costs_layout(RecordFields& fields, AttackDef& attack) {
    int word = attack_word::item_costs;
    for (AttackItemCost& cost : attack.item_costs) {
        fields.word(word++, cost.item_plus_one);
        fields.word(word++, cost.count);
    }
}

// Shared by the layout of the whole attack and by the functions that pack or unpack a single rule,
// which keeps their formats equal.
void fail_rule_layout(RecordFields& fields, FailRule& rule, int first) {
    fields.word(first, rule.kind);
    fields.real(first + 1, rule.threshold);
}

// The first sixteen elements have their bit among the first bits, and the others after the later ones.
void elements_layout(RecordFields& fields, AttackDef& attack) {
    constexpr int first_element_bit = 5;
    // Added to the full element number, not to its distance from the sixteenth: element 15 has bit
    // 20 of the first bits, and element 16 has bit 80 of the later ones.
    constexpr int later_elements_bit_offset = 64;
    for (int element = 0; element < element_count(); ++element) {
        if (element < old_element_and_type_count)
            fields.bit(attack_word::bits, first_element_bit + element, attack.elements[element]);
        else
            fields.bit(attack_word::more_bits, later_elements_bit_offset + element, attack.elements[element]);
        fail_rule_layout(fields, attack.fail_rules[element],
                         attack_word::fail_rules + element * fail_rule_words);
    }
}

// Bits 5 to 20 belong to elements_layout, and 21 to 36 are the old fail bits that OldFailRule
// reads, so no flag may use them.
void first_flags_layout(RecordFields& fields, AttackFlags& flags) {
    const auto bit = [&](int number, bool& flag) { fields.bit(attack_word::bits, number, flag); };
    bit(attack_bit::cure, flags.cure);
    bit(1, flags.divide_among_targets);
    bit(2, flags.drain);
    bit(3, flags.unflipped_effect);
    bit(4, flags.steal);
    fields.bits(attack_word::bits, 37, flags.cannot_target_enemy_slot);
    fields.bits(attack_word::bits, 45, flags.cannot_target_hero_slot);
    bit(49, flags.exact_hits);
    bit(50, flags.erase_rewards);
    bit(51, flags.show_only);
    bit(52, flags.store_target);
    bit(53, flags.forget_stored_targets);
    bit(54, flags.automatic_targeting);
    bit(55, flags.show_name);
    bit(56, flags.hide_damage);
    bit(57, flags.reset_stat_first);
    bit(58, flags.may_exceed_maximum);
    bit(59, flags.usable_outside_battle);
    bit(attack_bit::mp_instead_of_hp, flags.mp_instead_of_hp);
    bit(61, flags.no_randomness);
    bit(62, flags.allow_zero);
    bit(63, flags.party_runs_away);
}

// Numbers start again from 0 because these bits count from another word. A new flag has to stay
// below 80, where the bits of the later elements begin.
void later_flags_layout(RecordFields& fields, AttackFlags& flags) {
    const auto bit = [&](int number, bool& flag) { fields.bit(attack_word::more_bits, number, flag); };
    bit(0, flags.blocked_by_mute);
    bit(1, flags.fail_if_poisoned);
    bit(2, flags.fail_if_regenerating);
    bit(3, flags.fail_if_stunned);
    bit(4, flags.fail_if_muted);
    bit(5, flags.percentage_as_change);
    bit(6, flags.test_cost_in_menus);
    bit(7, flags.chain_only_after_hit);
    bit(8, flags.cure_poison);
    bit(9, flags.cure_regeneration);
    bit(10, flags.cure_stun);
    bit(11, flags.cure_mute);
    bit(attack_more_bit::cancels_target_action, flags.cancels_target_action);
    bit(13, flags.cannot_be_cancelled);
    bit(14, flags.no_spawn_on_hit);
    bit(15, flags.no_spawn_on_kill);
    bit(16, flags.test_cost_as_item);
    bit(17, flags.test_cost_at_start);
    bit(18, flags.no_recoil);
    bit(19, flags.stay_within_range);
    bit(20, flags.non_blocking);
}

// The one description of the record, run by decode_record and encode_record. The numbers are the
// file format: moving a field to another word makes records that are already stored read wrongly.
// A new field needs a line here, or it is neither loaded nor saved.
void attack_layout(RecordFields& fields, AttackDef& attack) {
    fields.sprite(0, attack.effect);
    fields.word(2, attack.effect_cycle);
    fields.word(3, attack.target_class);
    fields.word(4, attack.target_setting);
    fields.word(attack_word::damage_class, attack.damage_class);
    fields.word(6, attack.aim_class);
    fields.word(7, attack.base_stat);
    fields.word(8, attack.mp_cost);
    fields.word(9, attack.hp_cost);
    fields.word(10, attack.money_cost);
    fields.word(attack_word::extra_percent, attack.extra_percent);
    fields.word(14, attack.attacker_animation);
    fields.word(15, attack.pattern);
    fields.word(16, attack.delay);
    fields.word(17, attack.hits);
    fields.word(attack_word::target_stat, attack.target_stat);
    fields.word(19, attack.preference);
    fields.wide_text(attack_word::name, attack_name_limit, attack.name, attack_name_gap);
    fields.word(36, attack.caption_time);
    fields.packed_text(37, attack_text_limit, attack.caption);
    fields.word(57, attack.caption_delay);
    fields.word(58, attack.defence_stat_plus_one);
    tag_rule_layout(fields, attack.tag_rules[0], 59);
    tag_rule_layout(fields, attack.tag_rules[1], 62);
    fields.packed_text(73, attack_text_limit, attack.description);
    item_costs_layout(fields, attack);
    fields.word(attack_word::sound, attack.sound_plus_one);
    fields.word(100, attack.preference_stat_plus_one);
    chain_layout(fields, attack.chain,
                 {.attack = 12, .chance = 13, .mode = 101, .values = 102, .flags = 104});
    chain_layout(fields, attack.else_chain,
                 {.attack = 105, .chance = 107, .mode = 106, .values = 108, .flags = 110});
    chain_layout(fields, attack.instead_chain,
                 {.attack = 111, .chance = 113, .mode = 112, .values = 114, .flags = 116});
    fields.word(117, attack.learn_sound_plus_one);
    fields.word(118, attack.transform_enemy_plus_one);
    fields.word(119, attack.transform_hp_rule);
    fields.word(120, attack.transform_stats_rule);
    first_flags_layout(fields, attack.flags);
    later_flags_layout(fields, attack.flags);
    elements_layout(fields, attack);
}

// Length of the joined buffer: the fixed first part, then room for the extension.
int buffer_words() {
    return attack_word::extension + record_buffer_words(RecordKind::attack);
}

std::string first_half_file() {
    return game_lump(".dt6");
}

std::string extension_file() {
    return working_lump("attack.bin");
}

} // namespace

AttackDef loadattackdata(int attack) {
    AttackDef definition = convertattackdata(loadattackbuffer(attack));
    // The record does not contain its own number, so it is filled in after decoding.
    definition.id = attack;
    return definition;
}

bool save_attack(const AttackDef& definition, int attack) {
    return saveattackbuffer(encode_record(attack_layout, definition, buffer_words()), attack);
}

// The buffer starts as zeros, and a part that its loader skips stays zero. A negative number
// therefore gives an all-zero record instead of an error.
std::vector<int> loadattackbuffer(int attack) {
    std::vector<int> buffer(buffer_words());
    loadoldattackdata(buffer, attack);
    loadnewattackdata(std::span(buffer).subspan(attack_word::extension), attack);
    return buffer;
}

bool saveattackbuffer(std::span<const int> buffer, int attack) {
    // A subspan may not start past the end, so a buffer shorter than the first part yields an
    // empty extension.
    const auto extension = buffer.subspan(min_int(attack_word::extension, size_of(buffer)));
    // The extension is written only once the first part has been stored. If the extension then
    // fails, the result is false but the first part stays written.
    return saveoldattackdata(buffer, attack) && savenewattackdata(extension, attack);
}

AttackDef convertattackdata(std::span<const int> buffer) {
    AttackDef attack = decode_record(attack_layout, buffer);
    // Without this fix bit the fail rules come from the old bits, and whatever was decoded from
    // the newer words is replaced for every element. This has to follow the decoding, which would
    // otherwise overwrite them.
    if (!fixbit_read(FixBit::attack_fail_rules)) {
        for (int element = 0; element < element_count(); ++element)
            attack.fail_rules[element] = OldFailRule(buffer, element);
    }
    return attack;
}

void loadoldattackdata(std::span<int> words, int attack) {
    if (attack >= 0)
        loadrecord_file(words, first_half_file(), attack_word::extension, attack);
}

// Leaves the words untouched when the game stores no extension for attacks, as well as for a
// negative number.
void loadnewattackdata(std::span<int> words, int attack) {
    if (attack >= 0 && stored_words(RecordKind::attack) > 0)
        loadrecord_file(words, extension_file(), stored_words(RecordKind::attack), attack);
}

// A negative number counts as a failure here, unlike in loading, where it is passed over silently.
bool saveoldattackdata(std::span<const int> words, int attack) {
    return attack >= 0 && storerecord_file(words, first_half_file(), attack_word::extension, attack);
}

bool savenewattackdata(std::span<const int> words, int attack) {
    // Having no extension to store counts as success, so that saveattackbuffer can still report
    // true.
    return stored_words(RecordKind::attack) == 0 ||
           store_sized_record(extension_file(), RecordKind::attack, attack, words);
}

// The word is where the rule's kind stands; for an element that is attack_word::fail_rules +
// element * fail_rule_words.
FailRule UnpackFailRule(std::span<const int> buffer, int word) {
    FailRule rule;
    RecordFields fields = RecordFields::reader(buffer);
    fail_rule_layout(fields, rule, word);
    return rule;
}

void PackFailRule(FailRule rule, std::span<int> buffer, int word) {
    RecordFields fields = RecordFields::writer(buffer);
    fail_rule_layout(fields, rule, word);
}

// Derives a rule from a single bit: element 3 looks at bit 24. If it is set and the element is one
// of the old ones, the attack fails when the target's multiplier is below 1, for example 0.5.
FailRule OldFailRule(std::span<const int> buffer, int element) {
    constexpr int first_fail_bit = 21;
    // The range is tested before the bit is read, since element 16 would land on bit 37, the first
    // of the enemy slot flags. Later elements get a default rule.
    if (!in_range_int(element, 0, old_element_and_type_count - 1) ||
        !readbit(buffer, attack_word::bits, first_fail_bit + element))
        return {};
    // Old attacks fail against a target that resists the element, or that is of the enemy type.
    return {.kind = element < old_element_count ? FailKind::below : FailKind::above, .threshold = 1.0F};
}
