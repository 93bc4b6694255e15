#include "foundation/game_paths.h"
#include "foundation/strings.h"
#include "gamedata/backslash_codes.h"
#include "gamedata/fix_bits.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "gamedata/lump_paths.h"
#include "gamedata/record_names.h"
#include "gamedata/record_sizes.h"
#include "gamedata/tag_names.h"
#include "gamedata/text_formats.h"
#include "support/old_game.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <cmath>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

std::string padded(std::string text, std::size_t size) {
    text.resize(size);
    return text;
}

std::string script_record(int id, const std::string& name) {
    return word_bytes({id, static_cast<int>(name.size())}) + padded(name, 36);
}

TEST(GeneralData, BitsLieWhereGamesAndSavesHaveThem) {
    set_suspended(Suspend::ambient_music, true);
    set_preference(Preference::no_hero_pointer, true);
    set_rule(Rule::immunity_deals_no_damage, true);
    EXPECT_THAT((std::array{gen[44], gen[101], gen[177]}), ElementsAre(1 << 9, 1 << 14, 1 << 10));
    gen[89] = 70;
    EXPECT_EQ(element_count(), 64);
}

TEST(RecordSizes, FallBackToTheOldOnesAndFollowTheOpenGame) {
    open_empty_game();
    EXPECT_EQ(getbinsize(RecordKind::hero), 636);
    EXPECT_EQ(record_ubound(RecordKind::hero), 428);

    put_file(working_lump("binsize.bin"), bytes({0xFF, 0xFF, 70, 0, 9}));
    note_game_opened();
    EXPECT_EQ(getbinsize(RecordKind::attack), 65535);
    EXPECT_EQ(record_ubound(RecordKind::attack), 32766);
    EXPECT_EQ(getbinsize(RecordKind::song_name), 0);

    EXPECT_TRUE(setbinsize(RecordKind::map_header, 64));
    EXPECT_EQ(getbinsize(RecordKind::map_header), 64);
    EXPECT_EQ(file_content(working_lump("binsize.bin")), word_bytes({-1, 70, 9, 0, 64}));
}

TEST(FixBits, GrowTheirFileAsNeeded) {
    open_empty_game();
    EXPECT_FALSE(fixbit_read(FixBit::element_count));
    fixbit_write(FixBit::element_count, true);
    fixbit_write(FixBit::damage_mp_bit, true);
    fixbit_write(FixBit::damage_mp_bit, false);
    EXPECT_TRUE(fixbit_read(FixBit::element_count));
    EXPECT_EQ(file_content(working_lump("fixbits.bin")), bytes({0, 0, 0x10}));
}

TEST(LumpPaths, DropTheShortNameFromMap100On) {
    open_empty_game();
    EXPECT_EQ(map_lump_path(5, MapLump::tiles), scratch_path("game/old.t05"));
    EXPECT_EQ(map_lump_path(99, MapLump::door_links), scratch_path("game/old.d99"));
    EXPECT_EQ(map_lump_path(100, MapLump::zones), scratch_path("game/100.z"));
}

TEST(LumpPaths, TakeNoShortNameThatLeadsOutOfTheFolder) {
    EXPECT_EQ(read_archinym(scratch_path(), "/games/My Quest.RPG"), "my quest");
    EXPECT_THAT(logged(), HasSubstr("archinym.lmp unreadable"));
    for (const auto& [line, name] : std::map<std::string, std::string>{{" Epic\r\nversion\r\n", " epic"},
                                                                       {"../up", "quest"},
                                                                       {"a\\b", "quest"},
                                                                       {bytes({'a', 0}), "quest"}}) {
        put_file(scratch_path("archinym.lmp"), line);
        EXPECT_EQ(read_archinym(scratch_path(), "quest.rpg"), name);
    }
}

TEST(GlobalTexts, HaveDefaultsOnlyPastTheEndOfTheLump) {
    open_empty_game();
    put_file(game_lump(".stt"),
             padded("", 11) + padded("\17A text that runs", 22) + padded("\3Hit", 11) + "\2");
    load_global_texts();
    EXPECT_THAT(stat_names(), ElementsAre("", "A text tha", testing::_, "Hit", "Def", "Dog", "Mag", "Wil",
                                          "Speed", "Counter", "Focus", "HitX"));
    EXPECT_EQ(global_text(1, "", 255), "A text that run");
    EXPECT_EQ(global_text(Text::cannot_run), "CANNOT RUN!");
    EXPECT_EQ(global_text(-1, "none", 10), "none");
    EXPECT_EQ(equip_slot_name(4), "Armor4");

    // The next game has no texts of its own.
    game_base += "er";
    load_global_texts();
    EXPECT_EQ(stat_name(0), "HP");
}

TEST(GlobalTexts, NameElementsAfterTheOldElementsAndEnemyTypes) {
    open_empty_game();
    gen[gen_word::element_count] = 17;
    EXPECT_EQ(element_names()[8], "EnemyType8-kil");

    put_file(game_lump(".stt"), padded("", 10 * 11) + padded("\3Bug", 7 * 11) + "\4Fire");
    load_global_texts();
    const auto names = element_names();
    EXPECT_THAT((std::array{names[0], names[1], names[9], names[16]}),
                ElementsAre("Fire", "Element2", "Bug-killer", "Element17"));

    put_file(game_lump(".stt"), padded("", 176 * 11) + "\17Freezing breath");
    load_global_texts();
    EXPECT_EQ(element_names()[1], "Freezing breat");
}

TEST(RecordNames, ComeFromTheirOwnFieldsAndAreEmptyPastTheEnd) {
    open_empty_game();
    put_file(game_lump(".dt6"), sparse_words(80, {{64, 2}, {65, '?'}, {66, 'G'}, {67, 'o'}}));
    put_file(game_lump(".dt1"), sparse_words(320, {{160, 1}, {161, 'E'}}));
    put_file(game_lump(".itm"), sparse_words(200, {{100, 1}, {101, 'I'}, {109, 1}, {110, 'i'}}));
    put_file(game_lump(".sho"), sparse_words(40, {{20, 1}, {21, 'S'}}));
    put_file(game_lump(".mn"), padded("", 80) + "\xFF" + std::string(79, 'm'));
    put_file(working_lump("sfxdata.bin"), padded("", 34) + word_bytes({4}) + padded("Boom", 32));
    EXPECT_THAT((std::array{attack_name(1), enemy_name(1), item_name(1), item_info(1), shop_name(1),
                            map_name(1), sfx_name(1)}),
                ElementsAre("Go", "E", "I", "i", "S", std::string(39, 'm'), "Boom"));
    for (const int record : {-2, 2})
        EXPECT_EQ(attack_name(record) + item_name(record) + map_name(record) + sfx_name(record) +
                      song_name(record),
                  "");
    EXPECT_EQ(song_name(-1), "-none-");

    EXPECT_EQ(load_browse_text("untitled"), "untitled");
    put_file(working_lump("browse.txt"), word_bytes({5}) + padded("Quest for more", 78));
    EXPECT_EQ(load_browse_text("untitled"), "Quest");
}

TEST(ScriptNames, ComeFromTheListOrTheTriggerTableOfTheOpenGame) {
    open_empty_game();
    put_file(working_lump("plotscr.lst"), script_record(3, "first") + script_record(7, "second"));
    put_file(working_lump("lookup1.bin"), script_record(7, "intro") + script_record(0, "gone"));
    EXPECT_THAT((std::array{script_name(0), script_name(7), script_name(8), script_name(16384),
                            script_name(16385), script_name(16386)}),
                ElementsAre("[none]", "second", "[id 8]", "intro", "[gone]", "[id 16386]"));

    put_file(working_lump("plotscr.lst"), script_record(7, "other"));
    EXPECT_EQ(script_name(7), "second");
    note_game_opened();
    EXPECT_EQ(script_name(7), "other");
}

TEST(TagNames, CaptionConditions) {
    open_empty_game();
    save_tag_name(" Door", 7);
    EXPECT_EQ(file_content(game_lump(".tmn")).substr(7 * 42, 6), word_bytes({5, ' ', 'D'}));
    EXPECT_EQ(tag_condition_caption(-7, "Tag", {}), "Tag 7=OFF (Door)");
    EXPECT_EQ(tag_condition_caption(-1, "", {}), "1=OFF (Always)");
    EXPECT_EQ(tag_condition_caption(0, "", {}), "0=ON");
    EXPECT_EQ(tag_condition_caption_default(1, "If"), "If 1=ON (Unchangeable)");
}

TEST(TextFormats, WriteTimesAndPercentages) {
    EXPECT_EQ(format_seconds(3725, "%H:%M:%S %h %m %s %%%x%"), "01:02:05 1 62 3725 %");
    EXPECT_EQ(format_seconds(60 * 3600, "%H"), "00");
    for (const auto& [fraction, text] : std::map<double, std::string>{{0.12F, "12%"},
                                                                      {1.8F, "180%"},
                                                                      {0.0123, "1.23%"},
                                                                      {-1, "-100%"},
                                                                      {0, "0%"},
                                                                      {12.345, "1234%"},
                                                                      {0.00001234, "0.001%"},
                                                                      {-1e-9, "0%"},
                                                                      {INFINITY, "inf%"}})
        EXPECT_EQ(format_significant(fraction, 3), text);
    EXPECT_EQ(format_significant(NAN, 3), "nan%");
}

TEST(TextFormats, DumpColorsInShortLines) {
    std::array<int, 256> colors{0xABCDEF};
    dump_colorcodes(colors);
    const auto lines = split_lines(logged());
    EXPECT_EQ(lines.front(),
              " DIM colorcodes(255) AS INTEGER = {&hABCDEF,&h000000,&h000000,&h000000,&h000000,&h000000,_");
    EXPECT_THAT(lines.back(), testing::EndsWith("&h000000}"));
}

TEST(BackslashCodes, DropAndLogWhatIsMalformed) {
    const std::array<std::array<const char*, 3>, 5> cases{{
        {R"(a\065b\n)", "aAb\n", ""},
        {R"(a\x\3x)", R"(a\x\3x)", ""},
        {R"(a\0)", "a", "(mode=2)"},
        {R"(a\256b)", "ab", R"(Bogus backslash ascii code in string "a\256b")"},
        {R"(a\12zb)", "ab", "Bogus"},
    }};
    for (const auto& [text, decoded, complaint] : cases) {
        EXPECT_EQ(decode_backslash_codes(text), decoded);
        EXPECT_EQ(logged().empty(), *complaint == '\0');
        EXPECT_THAT(take_log(), HasSubstr(complaint));
    }
}

TEST(BackslashCodes, CarryEveryByteThroughAStringList) {
    std::vector<std::string> list{"\a\xC8\\\t", "", ""};
    for (int code = 0; code < 256; ++code)
        list[2] += static_cast<char>(code);
    savestringlist(list, "list.txt");
    EXPECT_TRUE(file_content("list.txt").starts_with("\\007\\200\\\\\\t\n\n"));

    std::vector<std::string> loaded;
    loadstringlist(loaded, "list.txt");
    EXPECT_EQ(loaded, list);
    loadstringlist(loaded, "missing.txt");
    EXPECT_THAT(loaded, ElementsAre(list[0]));
}

} // namespace
