// Commands for spell lists, level MP, and attacks used outside battle. A `spell` is an attack + 1.

#include "gamedata/heroes.h"
#include "script/argument_checks.h"
#include "script/commands/families.h"
#include "script/commands/silent_checks.h"
#include "script/errors.h"
#include "world/field_attacks.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Spell lists.

int* spell_entry(int slot, int list, int position) {
    // The order matters: each test indexes with a number that the test before it has passed. A bad
    // number gives null and no error, so reads give 0 and writes do nothing.
    if (!valid_party_slot(slot) || !valid_index(spell_lists[slot], list) ||
        !valid_index(spell_lists[slot][list], position))
        return nullptr;
    return &spell_lists[slot][list][position];
}

int readspell(int slot, int list, int position) {
    const int* entry = spell_entry(slot, list, position);
    return entry ? *entry : 0;
}

void writespell(int slot, int list, int position, int spell) {
    // Writing 0 empties the entry; a negative number is ignored.
    if (int* entry = spell_entry(slot, list, position); entry && spell >= 0)
        *entry = spell;
}

// Here a bad slot is moved to the nearest good one, where spell_entry refuses it. Slot -1
// therefore asks about slot 0.
bool lists_hold(int slot, int entry) {
    return std::ranges::any_of(spell_lists[nearest_party_slot(slot)], [entry](const SpellList& list) {
        return std::ranges::count(list, entry) > 0;
    });
}

bool knowsspell(int slot, int spell) {
    // An empty entry holds 0, so without the first test a hero with a free position would seem to
    // know spell 0.
    return spell > 0 && lists_hold(slot, spell);
}

bool forgetspell(int slot, int spell) {
    // This must be asked before the entries are replaced, as no copy is left to find afterwards.
    // Each copy in each list is removed, not just the first.
    const bool held = lists_hold(slot, spell);
    for (SpellList& list : spell_lists[nearest_party_slot(slot)])
        std::ranges::replace(list, spell, 0);
    return held;
}

bool teachspell(int slot, int spell, int learn_value) {
    return trylearn(nearest_party_slot(slot), spell, learn_value);
}

bool canlearnspell(int slot, int spell, int learn_value) {
    // The slot is corrected before the test for a hero, so the error names the slot that was
    // really looked at.
    slot = nearest_party_slot(slot);
    if (!slot_has_hero(slot)) {
        Scripterr(fmt::format("can learn spell: fail on empty party slot {}", slot),
                  error_level::bad_argument);
        return false;
    }
    if (spell <= 0)
        return false;

    // Party slots hold the hero's number + 1, which is why the empty slot had to be ruled out
    // first.
    const HeroDef hero = loadherodata(party_slots[slot] - 1);
    // Both numbers are stored one higher than they count, so a learn_value of 5 stands for level
    // 4. The attack and the level must both match.
    const HeroSpell wanted{.attack_plus_one = spell, .level_plus_one = learn_value};
    for (int list = 0; list < spell_list_count; ++list) {
        for (int position = 0; position < spells_per_list; ++position) {
            // The same list and position are compared in two places: the party's own entry must
            // still be free, and the hero's definition must offer the wanted spell there.
            if (spell_lists[slot][list][position] == 0 && hero.spell_lists[list].spells[position] == wanted)
                return true;
        }
    }
    return false;
}

// What the last level-up taught. The two commands differ in the number that they give to attack 0.
int learned_spell(int slot, int index, int first_attack_number) {
    // Index -1 asks for the number of spells learned. Other negative numbers match nothing in the
    // loop and give 0.
    constexpr int how_many = -1;
    const auto& learned = learned_spell_bits[slot];
    if (index == how_many)
        return static_cast<int>(learned.count());
    int passed = 0;
    for (int bit = 0; bit < size_of(learned); ++bit) {
        // The count goes up only at a set bit, because && skips the increment otherwise. With bits
        // 2, 5 and 9 set, index 1 passes bit 2 and stops at bit 5. A bit's number is list *
        // spells_per_list + position. An entry of 8 is attack 7, given as 7 when attacks count
        // from 0 and as 8 when they count from 1.
        if (learned[bit] && passed++ == index)
            return wrapping_add(spell_lists[slot][bit / spells_per_list][bit % spells_per_list],
                                first_attack_number - 1);
    }
    return 0;
}

int spellslearnt(int slot, int index) {
    // A bad slot gives 0 silently here, while spellslearntid reports it.
    return valid_party_slot(slot) ? learned_spell(slot, index, 0) : 0;
}

int spellslearntid(int slot, int index) {
    return check_party_slot_arg(slot) ? learned_spell(slot, index, 1) : 0;
}

// Level MP.

bool check_level_mp_args(int slot, int level) {
    // Levels count from 0. A bad slot stops the check, so only one error is reported at a time.
    return check_party_slot_arg(slot) && script_arg_check(level, 0, level_mp_count - 1, "mp level");
}

int getlevelmp(int slot, int level) {
    return check_level_mp_args(slot, level) ? level_mp[slot][level] : 0;
}

void setlevelmp(int slot, int level, int value) {
    if (check_level_mp_args(slot, level))
        level_mp[slot][level] = value;
}

// Attacks outside battle.

template <int first_attack_number>
bool cure_outside_battle(int number, int target, int caster) {
    // With 40 as the last attack, one command takes 0 to 40 and the other 1 to 41. Taking
    // first_attack_number off again leads both to the same attacks.
    const int last_number = wrapping_add(gen[gen_word::last_attack], first_attack_number);
    // The attack is used only after all three arguments pass. The caster may also be
    // average_caster, which is not allowed for the target.
    return script_arg_check(number, first_attack_number, last_number, "attack ID") &&
           check_party_slot_arg(target) && check_party_slot_arg(caster, average_caster) &&
           use_attack_outside_battle(number - first_attack_number, target, caster, FieldTargets::one_hero);
}

constexpr Command commands[] = {
    command<readspell>("readspell"),
    command<writespell>("writespell"),
    command<knowsspell>("knowsspell"),
    command<forgetspell>("forgetspell"),
    command<teachspell>("teachspell"),
    command<canlearnspell>("canlearnspell"),
    command<spellslearnt>("spellslearnt"),
    command<spellslearntid>("spellslearntid"),
    command<getlevelmp>("getlevelmp"),
    command<setlevelmp>("setlevelmp"),
    command<cure_outside_battle<0>>("outsidebattlecure"),
    command<cure_outside_battle<1>>("outsidebattlecureid"),
};

} // namespace

CommandFamily spell_commands() {
    return commands;
}
