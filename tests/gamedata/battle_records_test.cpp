/*
 * Writes records of known words into the lumps of a loose game, loads them as heroes, attacks,
 * items, enemies and formations, and compares the fields, the bytes saved again and the log. In
 * numbered_words each word holds its own index, so an expected 237 says that the field is read
 * from word 237; words that hold lengths, letters or bits are overwritten where the index would
 * not do. Many records are placed second, so that a wrong record size or offset shows. The gen
 * words, such as the element count, steer both loading and saving, so they have to be set before
 * the call they should affect.
 */
#include "foundation/bit_arrays.h"
#include "gamedata/attacks.h"
#include "gamedata/enemies.h"
#include "gamedata/formations.h"
#include "gamedata/heroes.h"
#include "gamedata/items.h"
#include "gamedata/record_strings.h"
#include "record_test_game.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The bit is counted from the start of the given word and may lie far beyond it: bit 80 from word
// 65 lands in a later word of the buffer.
std::vector<int> attack_with_bit(int word, int bit) {
    std::vector<int> buffer(313);
    setbit(buffer, word, bit, true);
    return buffer;
}

} // namespace

TEST(Heroes, ComeFromTheirWordsAndGoBackToThem) {
    open_current_loose_game();
    gen[gen_word::last_hero] = 1;
    std::vector<int> words = numbered_words(429);
    words[0] = 16;
    words[241] = 0x0D01;
    // Each of the four list names is a length word followed by ten letters, 11 words in all. Plain
    // indexes above 255 would not survive as letters, so each name is filled with one printable
    // character of its own: 243 - 150 is 93, and 276 - 150 is 126, the '~' expected for list 3.
    for (const int name : {243, 254, 265, 276}) {
        words[name] = 10;
        std::fill_n(words.begin() + name + 1, 10, name - 150);
    }
    put_file(game_lump(".dt0"), as_second_record(words));

    const HeroDef hero = loadherodata(1);
    const HeroSpellList& list = hero.spell_lists[3];
    EXPECT_THAT(numbers(hero.name.back(), hero.battle.picture, hero.battle.palette, hero.walkabout.picture,
                        hero.walkabout.palette, hero.default_level, hero.default_weapon,
                        hero.level_0_stats[Stat::mp], hero.level_99_stats[Stat::extra_hits],
                        list.spells[23].attack_plus_one, list.spells[23].level_plus_one,
                        hero.portrait.picture, hero.portrait.palette, list.type, hero.tags.have,
                        hero.tags.alive, hero.tags.leader, hero.tags.active, hero.max_name_length,
                        hero.hand_points[0].y, hero.hand_points[1].x),
                ElementsAre(16, 17, 18, 19, 20, 21, 22, 25, 46, 237, 238, 239, 287, 291, 292, 293, 294, 295,
                            296, 298, 299));
    EXPECT_EQ(list.name, "~~~~~~~~~~");
    EXPECT_THAT(numbers(hero.rename_on_joining, hero.rename_on_status, hero.hide_empty_spell_lists),
                ElementsAre(1, 0, 1));
    EXPECT_EQ(hero.elementals[63], GetIntPairFloat(words, 427));

    // Saving as record 1 of a new file has to reproduce the input byte for byte, which also covers
    // the words that the field checks above leave out.
    ASSERT_TRUE(SerHeroDef("copy", hero, 1));
    EXPECT_EQ(file_content("copy"), as_second_record(words));
    EXPECT_EQ(logged(), "");
    EXPECT_EQ(loadherodata(2), HeroDef{});
    EXPECT_THAT(logged(), HasSubstr("DeSerHeroDef: fail on record:2"));
}

// A stored letter may have anything in its high byte, and may be negative: 0x100 + 'Z' reads as
// 'Z', and -23 has the low byte 0xE9. Word 0 gives the length, 3, and word 243 does the same for
// the first list name.
TEST(Heroes, HaveNamesMadeOfTheLowBytesOfTheirWords) {
    open_current_loose_game();
    put_file(
        game_lump(".dt0"),
        sparse_words(429, {{0, 3}, {1, 0x100 + 'Z'}, {2, 'o'}, {3, -23}, {243, 1}, {244, 0x7F00 + 'M'}}));
    EXPECT_EQ(loadherodata(0).name, "Zo\xE9");
    EXPECT_EQ(loadherodata(0).spell_lists[0].name, "M");
}

TEST(Heroes, AreSavedWithinTheLimitsOfTheGame) {
    open_current_loose_game();
    HeroDef hero;
    hero.name = "Twenty characters ok";
    hero.elementals.fill(0.5F);
    // With eight elements, the save keeps 0.5 for elements 0 to 7 only. The name is cut to 16
    // characters, which drops the final "s ok".
    gen[gen_word::element_count] = 8;
    ASSERT_TRUE(saveherodata(hero, 0));

    // The count is raised before loading so that the 1.0 in element 8 can't come from a limit of
    // eight at load time. It is also far more than a record of 429 words can hold at two words an
    // element, so loading must not trust it as a size.
    gen[gen_word::element_count] = 30000;
    const HeroDef loaded = loadherodata(0);
    EXPECT_EQ(loaded.name, "Twenty character");
    EXPECT_EQ(loaded.elementals[7], 0.5F);
    EXPECT_EQ(loaded.elementals[8], 1.0F);
}

// An old record is 636 bytes, while the current one of 429 words takes 858. Writing the full
// length to record 0 would run 222 bytes into record 1, so the second block of 'x' must come
// through unchanged. The save still succeeds, but logs that the elementals don't fit the old form.
TEST(Heroes, OfTheOldSizeDoNotSpillIntoTheNextRecord) {
    open_old_loose_game();
    put_file(game_lump(".dt0"), std::string(2 * 636, 'x'));
    ASSERT_TRUE(saveherodata({}, 0));
    EXPECT_EQ(file_content(game_lump(".dt0")).substr(636), std::string(636, 'x'));
    EXPECT_THAT(logged(), HasSubstr("possible corruption: tried to save hero data with fixHeroElementals=0"));
}

TEST(Attacks, ComeFromTheWordsOfBothHalves) {
    open_current_loose_game();
    const std::vector<int> words = numbered_words(313);
    // An attack is split over two lumps: words 0 to 39 in .dt6 and the other 273 in attack.bin.
    // The caption starts at word 38 and so straddles the split.
    put_file(game_lump(".dt6"), as_second_record({words.begin(), words.begin() + 40}));
    put_file(working_lump("attack.bin"), as_second_record({words.begin() + 40, words.end()}));

    const AttackDef a = loadattackdata(1);
    EXPECT_EQ(numbers(a.effect.picture, a.effect.palette, a.effect_cycle, a.target_class, a.target_setting,
                      a.damage_class, a.aim_class, a.base_stat, a.mp_cost, a.hp_cost, a.money_cost,
                      a.extra_percent, a.chain.attack_plus_one, a.chain.chance, a.attacker_animation,
                      a.pattern, a.delay, a.hits, a.target_stat, a.preference),
              numbered_words(20));
    // Lengths are numbered words too, so they exceed the room and are cut: the name to 10 letters
    // and the description to 38. The name has one letter a word, but the caption has two:
    // caption[0] and caption[1] are the bytes of word 38, which puts caption[2] in word 39.
    EXPECT_THAT(numbers(a.name.size(), a.name[0], a.caption_time, a.caption.size(), a.caption[2],
                        a.caption_delay, a.defence_stat_plus_one, a.tag_rules[0].tag, a.tag_rules[1].event,
                        a.tag_rules[1].condition, a.description.size(), a.description[0],
                        a.item_costs[0].item_plus_one, a.item_costs[2].count, a.sound_plus_one,
                        a.preference_stat_plus_one, a.learn_sound_plus_one, a.transform_enemy_plus_one,
                        a.transform_hp_rule, a.transform_stats_rule, a.fail_rules[63].kind),
                ElementsAre(10, 26, 36, 37, 39, 57, 58, 59, 63, 64, 38, 74, 93, 98, 99, 100, 117, 118, 119,
                            120, 310));
    // The flags are the low bits of 104, 110 and 116.
    EXPECT_EQ(a.chain, (AttackChain{12, 13, ChainMode{101}, 102, 103, false, false, false, true}));
    EXPECT_EQ(a.else_chain, (AttackChain{105, 107, ChainMode{106}, 108, 109, false, true, true, true}));
    EXPECT_EQ(a.instead_chain, (AttackChain{111, 113, ChainMode{112}, 114, 115, false, false, true, false}));
    EXPECT_EQ(a.fail_rules[63].threshold, GetIntPairFloat(words, 311));

    ASSERT_TRUE(save_attack(a, 0));
    AttackDef copy = loadattackdata(0);
    // The id is the number the attack was loaded by, so the copy read from record 0 differs from
    // the original in that alone.
    copy.id = 1;
    EXPECT_EQ(copy, a);
}

TEST(Attacks, HaveOneBitForEachFlag) {
    open_current_loose_game();
    using F = AttackFlags;
    // A run is a stretch of neighbouring bits, counted from first_bit, with the flags in the order
    // of their bits. Putting a flag in the wrong place shifts the expected bit of each one after
    // it.
    struct Run {
        int word;
        int first_bit;
        std::vector<bool F::*> flags;
    };
    const Run runs[] = {
        {20, 0, {&F::cure, &F::divide_among_targets, &F::drain, &F::unflipped_effect, &F::steal}},
        {20,
         49,
         {&F::exact_hits, &F::erase_rewards, &F::show_only, &F::store_target, &F::forget_stored_targets,
          &F::automatic_targeting, &F::show_name, &F::hide_damage, &F::reset_stat_first,
          &F::may_exceed_maximum, &F::usable_outside_battle, &F::mp_instead_of_hp, &F::no_randomness,
          &F::allow_zero, &F::party_runs_away}},
        {65,
         0,
         {&F::blocked_by_mute,
          &F::fail_if_poisoned,
          &F::fail_if_regenerating,
          &F::fail_if_stunned,
          &F::fail_if_muted,
          &F::percentage_as_change,
          &F::test_cost_in_menus,
          &F::chain_only_after_hit,
          &F::cure_poison,
          &F::cure_regeneration,
          &F::cure_stun,
          &F::cure_mute,
          &F::cancels_target_action,
          &F::cannot_be_cancelled,
          &F::no_spawn_on_hit,
          &F::no_spawn_on_kill,
          &F::test_cost_as_item,
          &F::test_cost_at_start,
          &F::no_recoil,
          &F::stay_within_range,
          &F::non_blocking}},
    };
    for (const Run& run : runs) {
        int bit = run.first_bit;
        for (const auto flag : run.flags) {
            AttackFlags expected;
            expected.*flag = true;
            // The whole struct is compared, so a bit that sets a second flag as well fails here.
            EXPECT_EQ(convertattackdata(attack_with_bit(run.word, bit)).flags, expected)
                << run.word << " " << bit;
            ++bit;
        }
    }
    // Between the runs lie the arrays. The first 16 elements take bits 5 to 20 from word 20, which
    // is why bit 20 is element 15, while element 16 continues at bit 80 from word 65.
    EXPECT_TRUE(convertattackdata(attack_with_bit(20, 44)).flags.cannot_target_enemy_slot[7]);
    EXPECT_TRUE(convertattackdata(attack_with_bit(20, 45)).flags.cannot_target_hero_slot[0]);
    EXPECT_TRUE(convertattackdata(attack_with_bit(20, 20)).elements[15]);
    EXPECT_TRUE(convertattackdata(attack_with_bit(65, 80)).elements[16]);
    // Bit 13 is element 8, the ninth, so in a game with eight elements it is dropped although the
    // bit is set.
    gen[gen_word::element_count] = 8;
    EXPECT_FALSE(convertattackdata(attack_with_bit(20, 13)).elements[8]);
}

TEST(Attacks, OfOldGamesHaveNoSecondHalfAndFailByBits) {
    open_old_loose_game();
    gen[gen_word::element_count] = 20;
    // Bit 21 is the first of the bits for failing below 1.0, and bit 29, eight further, the first
    // for failing above it; they become rules 0 and 8. Bit 37 would be number 16 counted from 21
    // and must leave rule 16 alone, even though the game has 20 elements.
    std::vector<int> buffer = attack_with_bit(20, 21);
    setbit(buffer, 20, 29, true);
    setbit(buffer, 20, 37, true);
    // Word 99 holds the sound in a current game, but lies past the 40 words an old attack stores,
    // so it has to come back as 0.
    buffer[99] = 5;
    ASSERT_TRUE(saveattackbuffer(buffer, 0));

    const AttackDef attack = loadattackdata(0);
    EXPECT_EQ(attack.sound_plus_one, 0);
    EXPECT_EQ(attack.fail_rules[0], (FailRule{FailKind::below, 1.0F}));
    EXPECT_EQ(attack.fail_rules[1], FailRule{});
    EXPECT_EQ(attack.fail_rules[8], (FailRule{FailKind::above, 1.0F}));
    EXPECT_EQ(attack.fail_rules[16], FailRule{});
    EXPECT_EQ(loadattackdata(-1).fail_rules[0], FailRule{});
    EXPECT_EQ(logged(), "");
}

TEST(Items, ComeFromTheirWords) {
    open_current_loose_game();
    gen[gen_word::last_item] = 2;
    std::vector<int> words = numbered_words(210);
    // 99 is more than the name has room for, so it is cut to eight letters, words 1 to 8. Word 9
    // then serves as the length of info: nine letters in words 10 to 18, hence the expected 18.
    words[0] = 99;
    put_file(game_lump(".itm"), as_second_record(words));

    const ItemDef item = load_item(1);
    EXPECT_THAT(numbers(item.name.back(), item.info.back(), item.value, item.battle_attack_plus_one,
                        item.weapon_attack_plus_one, item.equip_kind, item.taught_spell_plus_one,
                        item.field_use, item.weapon.picture, item.weapon.palette,
                        item.bonuses[Stat::extra_hits], item.use, item.tags.have, item.tags.in_inventory,
                        item.tags.equipped, item.tags.equipped_by_active_hero, item.handle_points[0].x,
                        item.handle_points[1].y),
                ElementsAre(8, 18, 46, 47, 48, 49, 50, 51, 52, 53, 65, 73, 74, 75, 76, 77, 78, 81));
    EXPECT_THAT(numbers(can_equip(item, 0), can_equip(item, 1), can_equip(item, 48), can_equip(item, 65),
                        can_equip(item, -1)),
                ElementsAre(0, 1, 1, 0, 0));
    EXPECT_EQ(loaditemelementals(1).back(), GetIntPairFloat(words, 208));
    ASSERT_TRUE(save_item(item, 0));
    EXPECT_EQ(load_item(0), item);

    // Item 2 is within last_item but has no record in the file, and item -1 is out of range. Both
    // give a full buffer of 210 zeros, so callers can index it either way, and only the log tells
    // them apart.
    EXPECT_EQ(loaditemdata(2), std::vector<int>(210));
    EXPECT_THAT(take_log(), HasSubstr("loaditemdata:2 loadrecord failed"));
    EXPECT_EQ(loaditemdata(-1), std::vector<int>(210));
    EXPECT_THAT(take_log(), HasSubstr("loaditemdata:-1 out of range"));
}

TEST(Items, OfOldGamesTakeTheirMultipliersFromBits) {
    open_old_loose_game();
    gen[gen_word::element_count] = 9;
    std::vector<int> words(100);
    // Each byte is a group of eight element bits: the first doubles, the second gives 0.12, the
    // third turns the sign. Element 1 has bits in the first and third, so -2.0; element 3 in the
    // first and second, so 0.24. The 0x01 in the top byte would be a sign bit for element 8 if the
    // third group ran on, but element 8 stays at 1.0.
    words[70] = 0x0C0A;
    words[71] = 0x0103;
    put_file(game_lump(".itm"), encode_words(words));
    EXPECT_THAT(loaditemelementals(0), ElementsAre(-1.0F, -2.0F, 0.12F, 0.24F, 1.0F, 1.0F, 1.0F, 1.0F, 1.0F));

    gen[gen_word::element_count] = -5;
    EXPECT_TRUE(loaditemelementals(0).empty());
}

TEST(Enemies, ComeFromTheirWordsAndGoBackToThem) {
    open_current_loose_game();
    std::vector<int> words = numbered_words(367);
    words[0] = 16;
    // Saving writes zeros to words 27 to 52, so indexes left there would spoil the byte comparison
    // below.
    std::fill(words.begin() + 27, words.begin() + 53, 0);
    // 0x0140 has two bits set and word 78 one more, which makes the three flags expected below.
    words[74] = words[75] = words[76] = 0, words[77] = 0x0140, words[78] = 1;
    put_file(temp_file("dt1.tmp"), as_second_record(words));

    const EnemyDef e = loadenemydata(1, RecordSource::working_copy);
    EXPECT_THAT(numbers(e.name.back(), e.steal_limit, e.death_fade_plus_one, e.death_fade_time, e.death_sound,
                        e.cursor_offset.x, e.cursor_offset.y, e.sprite.picture, e.sprite.palette, e.size,
                        e.gold, e.experience, e.stats[Stat::hp], e.regular_attacks[0],
                        e.desperation_attacks[0], e.alone_attacks[4], e.elemental_counters[7],
                        e.stat_counters[Stat::hp], e.elemental_counters[8]),
                ElementsAre(16, 17, 22, 23, 24, 25, 26, 53, 54, 55, 56, 57, 62, 92, 97, 106, 114, 115, 127));
    const EnemySpawns& s = e.spawns;
    EXPECT_THAT(numbers(s.on_death, s.on_non_elemental_death, s.when_alone, s.on_non_elemental_hit,
                        s.on_elemental_hit[7], s.count, s.on_elemental_hit[8], s.on_elemental_hit[63]),
                ElementsAre(79, 80, 81, 82, 90, 91, 183, 238));
    EXPECT_EQ(e.steal, (EnemyLoot{18, 19, 20, 21}));
    EXPECT_EQ(e.drop, (EnemyLoot{58, 59, 60, 61}));
    EXPECT_EQ(e.flags, (EnemyFlags{.harmed_by_cures = true, .leader = true, .not_counted_for_alone = true}));

    ASSERT_TRUE(saveenemydata(e, 1, RecordSource::game));
    EXPECT_EQ(file_content(game_lump(".dt1")), as_second_record(words));

    // With eight elements, whatever belongs to element 8 onwards is saved as neutral: counter 127
    // and spawn 183 become 0. Multipliers are two words each, low word first, so element 8 is
    // words 255 and 256: 1.0F is 0x3F800000, which splits into 0 and 16256. Word 254, the high
    // half of element 7, is kept.
    gen[gen_word::element_count] = 8;
    ASSERT_TRUE(saveenemydata(e, 1, RecordSource::game));
    const std::vector<int> saved = loadenemyraw(1, RecordSource::game);
    EXPECT_THAT(numbers(saved[114], saved[127], saved[183], saved[254], saved[255], saved[256]),
                ElementsAre(114, 0, 0, 254, 0, 16256));
}

TEST(Enemies, OfOldGamesTakeTheirMultipliersFromBits) {
    open_old_loose_game();
    gen[gen_word::element_count] = 17;
    std::vector<int> words(160);
    // 0x0808 sets the doubling and the 0.12 bit of element 3, which gives 0.24. In 0x0201 the low
    // byte turns element 0 to -1.0, and the high byte marks element 9, giving 1.8. The bits of
    // word 76, all set, must change nothing, not even element 16, which exists with 17 elements.
    words[74] = 0x0808;
    words[75] = 0x0201;
    words[76] = -1;
    put_file(game_lump(".dt1"), encode_words(words));

    Elementals expected = neutral_elementals();
    expected[0] = -1.0F, expected[3] = 0.24F, expected[9] = 1.8F;
    EXPECT_EQ(loadenemydata(0, RecordSource::game).elementals, expected);
    EXPECT_EQ(loadenemydata(-1, RecordSource::game).elementals, neutral_elementals());
}

TEST(Formations, HoldEightSlotsOfFourWords) {
    open_current_loose_game();
    put_file(temp_file("for.tmp"), as_second_record(numbered_words(40)));
    const Formation formation = load_formation(1, RecordSource::working_copy);
    // Slot 7 starts at word 7 * 4 = 28. Only three of its four words are fields; word 31 is
    // skipped, and the backdrop follows at 32.
    EXPECT_EQ(formation.slots[7], (FormationSlot{28, 29, 30}));
    EXPECT_THAT(numbers(formation.backdrop, formation.music_plus_one, formation.extra_backdrop_frames,
                        formation.backdrop_frame_ticks),
                ElementsAre(32, 33, 34, 35));
    EXPECT_EQ(load_formation(2, RecordSource::working_copy), Formation{});
    ASSERT_TRUE(save_formation(formation, 1, RecordSource::game));
    EXPECT_EQ(file_content(game_lump(".for")).size(), 160U);
    EXPECT_EQ(load_formation(1, RecordSource::game), formation);

    // The empty entry between 4 and 2 must keep its place, as the position in the list is part of
    // the data. A set takes 50 bytes: four words here and 42 bytes of zeros.
    const FormationSet set{.step_rate = 9, .formations_plus_one = {4, 0, 2}};
    ASSERT_TRUE(save_formation_set(set, 1));
    EXPECT_EQ(file_content(game_lump(".efs")),
              std::string(50, '\0') + word_bytes({9, 4, 0, 2}) + std::string(42, '\0'));
    EXPECT_EQ(load_formation_set(1), set);
    EXPECT_EQ(load_formation_set(-1), FormationSet{});
}
