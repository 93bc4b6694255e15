/*
 * Converts hero records to HeroDef values and back. One set of layout functions ties each member
 * to its word number, and both decode_record and encode_record are given that set, so a change to
 * it alters loading and saving together. The functions that take a file name do the work; the two
 * without one pass them the game's own lump. Only loading checks the hero's number against the
 * last hero.
 */
#include "gamedata/heroes.h"

#include "foundation/binary_file.h"
#include "foundation/bit_arrays.h"
#include "foundation/debug_log.h"
#include "foundation/game_paths.h"
#include "gamedata/fix_bits.h"
#include "gamedata/record_fields.h"

namespace {

// The two values of a stat sit side by side: stat 2 has its level 0 value in word 23 + 4 = 27 and
// its level 99 value in word 28.
void stats_layout(RecordFields& fields, HeroDef& hero) {
    constexpr int pairs = 23;
    for (int stat = 0; stat < stat_count; ++stat) {
        fields.word(pairs + 2 * stat, hero.level_0_stats[stat]);
        fields.word(pairs + 2 * stat + 1, hero.level_99_stats[stat]);
    }
}

void spell_list_layout(RecordFields& fields, HeroSpellList& list, int number) {
    constexpr int spells = 47;
    constexpr int names = 243;
    constexpr int types = 288;
    // A list takes 48 words, two for each of its 24 spells, so list 1 starts at word 47 + 48 = 95.
    int word = spells + number * 2 * spells_per_list;
    for (HeroSpell& spell : list.spells) {
        fields.word(word++, spell.attack_plus_one);
        fields.word(word++, spell.level_plus_one);
    }
    fields.low_byte_text(names + number * (1 + spell_list_name_limit), spell_list_name_limit, list.name);
    fields.word(types + number, list.type);
}

void bits_layout(RecordFields& fields, HeroDef& hero) {
    constexpr int bits = 240;
    const auto named_bit = [&](int number, bool& flag) {
        fields.bit(bits, number, flag);
        setbit(hero.other_bits, 0, number, false);
    };
    // The whole words must go before the flags. On reading, the flags' bits are then cleared from
    // other_bits, so each is held in one place; on writing, the flags are laid over words that
    // would otherwise wipe them.
    fields.words(bits, hero.other_bits);
    named_bit(24, hero.rename_on_joining);
    named_bit(25, hero.rename_on_status);
    named_bit(26, hero.hide_empty_spell_lists);
}

void hero_layout(RecordFields& fields, HeroDef& hero) {
    fields.low_byte_text(0, hero_name_limit, hero.name);
    fields.sprite(17, hero.battle);
    fields.sprite(19, hero.walkabout);
    fields.word(21, hero.default_level);
    fields.word(22, hero.default_weapon);
    stats_layout(fields, hero);
    for (int number = 0; number < spell_list_count; ++number)
        spell_list_layout(fields, hero.spell_lists[number], number);
    bits_layout(fields, hero);
    fields.word(239, hero.portrait.picture);
    fields.word(287, hero.portrait.palette);
    fields.word(292, hero.tags.have);
    fields.word(293, hero.tags.alive);
    fields.word(294, hero.tags.leader);
    fields.word(295, hero.tags.active);
    fields.word(296, hero.max_name_length);
    fields.grip_points(hero_word::hand_points, hero.hand_points);
    fields.elementals(301, hero.elementals);
}

} // namespace

HeroDef loadherodata(int hero) {
    return DeSerHeroDef(game_lump(".dt0"), hero);
}

bool saveherodata(const HeroDef& definition, int hero) {
    return SerHeroDef(game_lump(".dt0"), definition, hero);
}

HeroDef DeSerHeroDef(std::string_view file, int hero) {
    if (!in_range_int(hero, 0, gen[gen_word::last_hero])) {
        debug("DeSerHeroDef: fail on record:{}", hero);
        return {};
    }
    File lump(file, FileMode::read);
    // A lump that does not open gives HeroDef's own defaults, with a default level of -1, where a
    // record of zeros would give level 0.
    if (!lump)
        return {};
    return decode_record(hero_layout, read_words_at(lump, record_offset(RecordKind::hero, hero),
                                                    known_words(RecordKind::hero)));
}

bool SerHeroDef(std::string_view file, const HeroDef& definition, int hero) {
    // The fix bit affects only the log; the record is written either way.
    if (!fixbit_read(FixBit::hero_elementals))
        debug("possible corruption: tried to save hero data with fixHeroElementals=0");
    // A shorter record must not spill into the next hero's, and a longer one keeps what we do not know.
    const int words = known_words(RecordKind::hero);
    return write_words_at(file, record_offset(RecordKind::hero, hero),
                          encode_record(hero_layout, definition, words));
}
