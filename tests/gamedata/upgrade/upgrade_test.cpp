#include "foundation/command_line.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/hooks.h"
#include "foundation/little_endian.h"
#include "foundation/strings.h"
#include "game_builder/game_writer.h"
#include "game_builder/starter_game.h"
#include "game_builder/text_maps.h"
#include "gamedata/attacks.h"
#include "gamedata/compatibility_check.h"
#include "gamedata/doors.h"
#include "gamedata/enemies.h"
#include "gamedata/fix_bits.h"
#include "gamedata/general_data.h"
#include "gamedata/heroes.h"
#include "gamedata/items.h"
#include "gamedata/lump_paths.h"
#include "gamedata/menu_definitions.h"
#include "gamedata/record_names.h"
#include "gamedata/record_sizes.h"
#include "gamedata/text_boxes.h"
#include "gamedata/upgrade/password.h"
#include "gamedata/upgrade/program_files.h"
#include "gamedata/upgrade/progress_screen.h"
#include "gamedata/upgrade/record_counts.h"
#include "gamedata/upgrade/song_list.h"
#include "graphics/frame.h"
#include "graphics/pages.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "support/fake_backend.h"
#include "support/old_game.h"
#include "support/scratch.h"
#include "support/virtual_clock.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class Upgrade : public testing::Test {
protected:
    void SetUp() override {
        start_fake_graphics();
        open_empty_game();
        take_log();
    }
};

std::string lump(std::string_view extension) {
    return file_content(game_lump(extension));
}

int word_of(const std::string& content, int word) {
    return int16_at(content, 2 * word);
}

void set_stored_gen(int word, int value) {
    put_file(game_lump(".gen"), lump(".gen").replace(7 + 2 * word, 2, word_bytes({value})));
}

// The fatal error that ends an upgrade, which runs in a child process.
std::string failure_of_upgrade(std::optional<std::size_t> file_size_limit = {}) {
    foundation_hooks.fatal_error = [](std::string_view message) {
        put_file(scratch_path("failure"), message);
        std::_Exit(1);
    };
    const auto upgrade = [&] {
        std::optional<FileSizeLimit> limit;
        if (file_size_limit)
            limit.emplace(*file_size_limit);
        reopen_and_upgrade();
    };
    EXPECT_EXIT(upgrade(), testing::ExitedWithCode(1), "");
    return file_content(scratch_path("failure"));
}

TEST_F(Upgrade, BringsTheOldestFormatUpToDate) {
    open_old_game(0);
    // The second box holds a condition and a hero beyond what boxes hold in any game, and links to a battle,
    // a shop and a box that no record count allowed at the time.
    const auto with_links = [](std::string box, int battle_condition, int hero_add) {
        return box.replace(315, 4, word_bytes({battle_condition, 2000}))
            .replace(321, 2, word_bytes({5}))
            .replace(325, 2, word_bytes({hero_add}))
            .replace(329, 2, word_bytes({1200}));
    };
    constexpr std::size_t old_box_size = 400;
    const std::string boxes = lump(".say");
    put_file(game_lump(".say"),
             boxes.substr(0, old_box_size) + with_links(boxes.substr(old_box_size), 1500, 150));
    const RawFont font = reopen_and_upgrade();

    EXPECT_EQ(lump(".gen").size(), 1007U);
    for (const auto& [word, value] : std::map<int, int>{
             {5, 257}, {34, 200}, {35, 59}, {36, 500}, {37, 1000}, {38, 2},  {39, 1},  {55, 2},
             {82, 1},  {86, 5},   {87, 99}, {89, 16},  {95, 16},   {101, 2}, {172, 1}, {177, 0x201},
             {179, 3}, {180, 4},  {183, 3}, {185, 4},  {186, 7},   {187, 14}})
        EXPECT_EQ(word_of(lump(".gen").substr(7), word), value) << "word " << word;
    EXPECT_EQ(file_content(working_lump("binsize.bin")),
              word_bytes({546, 84, 32, 34, 64, 52, 64, 126, 412, 32, 858, 734, 420}));
    EXPECT_EQ(file_content(working_lump("fixbits.bin")), bytes({0xFF, 0xE7, 0x11}));
    EXPECT_EQ(file_content(working_lump("archinym.lmp")), "old\r\nVELDTARN wip 20110213(previous)\r\n");

    RawFont builtin{};
    copy_builtin_font(builtin);
    EXPECT_EQ(font, builtin);
    EXPECT_THAT(fake_backend.picture.pixels, testing::Contains(ui_colors[ui_color::text]));
    EXPECT_EQ(lump(".t01").substr(11, 2), bytes({206, 157}));
    const std::string pattern = word_bytes({112, 0, 5, 3, 5, 4, 0, 0, 0, 0, 0, 3, 1, 3, 1, 0, 0, 0, 0, 0});
    EXPECT_EQ(lump(".tap").substr(14 * 80), pattern + pattern);
    EXPECT_EQ(lump(".dox"), sparse_words(6000, {{300, 4}, {400, 6}, {500, 1}}));

    // The records that the lumps lacked are blank, not copies of the last real one.
    EXPECT_EQ(lump(".dt6"), sparse_words(201 * 40, {{0, 6}, {18, 1}, {20, 0x20}, {23, 0x800}}));
    EXPECT_EQ(lump(".for"), sparse_words(1001 * 40, {{40, 2}, {73, 5}}));
    EXPECT_EQ(lump(".dt1").substr(2 * 734), sparse_words(499 * 367));

    // A box loses the junk in its newer fields, and keeps links that no count allowed at the time.
    std::string box(412, '\0');
    box.replace(0, 5, "Hello").replace(315, 4, word_bytes({-1, 700})).replace(327, 4, word_bytes({-1, 1}));
    box[348] = 0x30;
    EXPECT_EQ(lump(".say"), box + with_links(box, 999, 99));

    full_upgrade = true;
    reopen_and_upgrade();
    full_upgrade = false;
    EXPECT_EQ(file_content(working_lump("fixbits.bin")), bytes({0xFF, 0xEF, 0x3F}));
}

class EachOldFormat : public Upgrade, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(, EachOldFormat, testing::Range(0, 6));

TEST_P(EachOldFormat, KeepsItsValuesAndIsUpgradedOnlyOnce) {
    open_old_game(GetParam());
    reopen_and_upgrade();

    EXPECT_EQ(gen[gen_word::starting_money], 750);
    EXPECT_EQ(lump(".map"), sparse_words(64, {{19, 1}, {32, 3}}));
    EXPECT_EQ(lump(".stf"), sparse_words(84, {{31, 1}, {42, 2}}));
    EXPECT_EQ(lump(".n01").substr(7), sparse_words(36 * 16, {{0, 7}, {14, 2}, {16, 8}, {19, 3}}));
    EXPECT_EQ(lump(".pal"), word_bytes({4444, 2, 0, 0, 0, 0, 0, 0}) + std::string(16, '\1') +
                                std::string(16, '\0') + std::string(16, '\xF0'));
    EXPECT_EQ(file_content(working_lump("palettes.bin")).substr(0, 10),
              bytes({4, 0, 0, 3, 0, 0, 0, 7, 255, 0}));
    EXPECT_EQ(lump(".mas"), with_bsave_header(sparse_words(768, {{3, 1}, {4, 63}})));
    EXPECT_EQ(lump(".dt1").substr(734, 734),
              sparse_words(367, {{0, 1}, {1, 'E'}, {53, 4}, {74, 0x0808}, {75, 0x200}}));
    EXPECT_EQ(lump(".itm"), sparse_words(420, {{0, 1}, {1, 'I'}, {46, 25}, {70, 1}}));
    EXPECT_EQ(LoadDoors(game_lump(".dox"), 1).value()[0], door_at_tile(4, 5));
    EXPECT_EQ(LoadTextBox(0).next.value, 1);
    EXPECT_EQ(song_name(0), "Town, at night");
    EXPECT_EQ(song_name(1, SongNumber::shown), "1 Battle");

    const HeroDef hero = loadherodata(0);
    EXPECT_EQ(hero.name, "A");
    EXPECT_EQ(hero.max_name_length, 8);
    EXPECT_TRUE(hero.rename_on_joining);
    EXPECT_EQ(hero.portrait, (SpriteChoice{-1, -1}));
    EXPECT_THAT(hero.hand_points, ElementsAre(SpritePoint{24, 0}, SpritePoint{-20, 0}));
    EXPECT_THAT(std::span(hero.elementals).first(4), ElementsAre(1, 2, -1, 1));

    const DoorLinks links = LoadDoorLinks(game_lump(".d01")).value();
    EXPECT_EQ(links[0], (DoorLink{.source = 0, .dest = 5, .destmap = 1}));
    EXPECT_EQ(links[1].source, no_door);
    EXPECT_EQ(links[2], (DoorLink{.source = 0, .tag1 = 9}));

    const auto upgraded = all_lumps();
    for (const auto& entry : upgraded)
        EXPECT_FALSE(entry.first.ends_with(".tmp")) << entry.first;
    take_log();
    fake_backend.pages_shown = 0;
    reopen_and_upgrade();
    EXPECT_TRUE(all_lumps() == upgraded);
    EXPECT_EQ(fake_backend.pages_shown, 0);
    EXPECT_THAT(split_lines(logged()), ElementsAre("Partial game data upgrade..."));
}

TEST_F(Upgrade, TakesMissingVehiclesFromTheArchiveBesideTheProgram) {
    open_old_game(5);
    reopen_and_upgrade();
    ASSERT_EQ(lump(".veh").size(), 3U * 80);
    for (int vehicle = 0; vehicle < 3; ++vehicle)
        EXPECT_EQ(LoadVehicle(game_lump(".veh"), vehicle), default_vehicles()[vehicle]);
    EXPECT_THAT(find_files(temp_folder, "*.*"), testing::IsEmpty());
}

// Something of every kind that the upgrader counts, and more maps than two digits can number.
GameDef game_with_everything() {
    GameDef game = starter_game({"@a0"});
    game.maps.resize(101, game.maps[0]);
    game.color_schemes.push_back(game.color_schemes[0]);
    game.gen[gen_word::master_palette] = 1;
    game.tag_names[7] = "Door";
    game.element_names = {"Fire"};
    add(game.text_boxes, text_box_saying("Hello"));
    add(game.shops, {shop_offering("Store", {ShopOption::buy}), {{.name = "Stick"}}});
    add(game.songs, {.name = "Theme"});
    add(game.menus, {.name = "Empty"});
    return game;
}

TEST_F(Upgrade, FindsNothingToDoInABuiltGame) {
    for (GameDef game : {blank_game(), starter_game({"@"}), game_with_everything()}) {
        game.short_name = "old";
        write_game(game, working_folder);
        const auto built = all_lumps();
        for (const bool full : {false, true}) {
            full_upgrade = full;
            reopen_and_upgrade();
            check_game_compatibility();
            EXPECT_THAT(split_lines(take_log()),
                        ElementsAre(full ? "Full game data upgrade..." : "Partial game data upgrade..."));
            EXPECT_EQ(fake_backend.pages_shown, 0);
            EXPECT_EQ(all_lumps().size(), built.size());
            for (const auto& [name, content] : built)
                EXPECT_TRUE(file_content(working_lump(name)) == content) << name;
        }
    }
}

TEST_F(Upgrade, TurnsAScrambledPasswordIntoAHash) {
    open_old_game(5);
    for (const auto& [word, value] : {std::pair{93, 1}, {94, 7}, {199, 8}, {201, 3}, {206, 3}})
        set_stored_gen(word, value);
    reopen_and_upgrade();
    EXPECT_EQ(gen[gen_word::password_hash], password_hash("A"));
    EXPECT_THAT(std::span(gen).subspan(199), testing::Each(0));

    put_file(game_lump(".gen"),
             lump(".gen").replace(7 + 2 * 5, 21, word_bytes({256, 1}) + "pl" + std::string(15, '\1')));
    reopen_and_upgrade();
    EXPECT_EQ(gen[gen_word::password_form], 257);
    EXPECT_TRUE(check_password("ok"));
}

TEST_F(Upgrade, LeavesElementalsTheSameBeforeAndAfterAFullOne) {
    open_old_game(5);
    gen[gen_word::element_count] = 16;
    gen[gen_word::last_item] = 1;
    const auto expect_elementals = [] {
        const Elementals enemy = loadenemydata(1, RecordSource::game).elementals;
        EXPECT_FLOAT_EQ(enemy[3], 0.24F);
        EXPECT_FLOAT_EQ(enemy[9], 1.8F);
        EXPECT_FLOAT_EQ(enemy[0], 1);
        EXPECT_FLOAT_EQ(loaditemelementals(0)[0], 2);
        EXPECT_EQ(loadattackdata(0).fail_rules[0], (FailRule{static_cast<FailKind>(3), 1}));
    };
    expect_elementals();
    reopen_and_upgrade();
    expect_elementals();
    EXPECT_TRUE(loadattackdata(0).flags.mp_instead_of_hp);

    full_upgrade = true;
    reopen_and_upgrade();
    expect_elementals();
    EXPECT_EQ(file_content(working_lump("fixbits.bin")), bytes({0xFF, 0xEF, 0x3F}));
    EXPECT_FALSE(loadattackdata(0).flags.mp_instead_of_hp);
    EXPECT_EQ(LoadTextBox(1).portrait.palette, default_palette);
}

TEST_F(Upgrade, MakesOnlyHarmfulStunsCancelTheTargetsAction) {
    open_old_game(5);
    set_stored_gen(34, 4);
    put_file(game_lump(".dt6"), sparse_words(40, {{18, 14}}) + sparse_words(40, {{18, 14}, {20, 1}}) +
                                    sparse_words(40, {{18, 14}, {5, 5}}) +
                                    sparse_words(40, {{18, 14}, {5, 6}, {11, -1}}) +
                                    sparse_words(40, {{18, 13}}));
    reopen_and_upgrade();
    std::vector<bool> cancels;
    for (int attack = 0; attack < 5; ++attack)
        cancels.push_back(loadattackdata(attack).flags.cancels_target_action);
    EXPECT_THAT(cancels, ElementsAre(true, false, false, true, false));
}

TEST_F(Upgrade, AddsTheDefaultMenuAndTheMissingInterfaceColors) {
    open_old_game(5);
    set_stored_gen(79, 2);
    put_file(working_lump("uicolors.bin"), std::string(126, 'c'));
    reopen_and_upgrade();

    std::vector<int> screens;
    for (const MenuItemData& item : LoadMenuData(game_menu_files(), 0).item_list)
        screens.push_back(item.subtype);
    EXPECT_THAT(screens, ElementsAre(0, 1, 2, 3, 6, 7, 8, 10, 11));
    EXPECT_EQ(gen[gen_word::last_menu_item], 8);
    EXPECT_EQ(file_size(working_lump("uicolors.bin")), 3 * 126);
    EXPECT_TRUE(file_content(working_lump("uicolors.bin")).starts_with(std::string(126, 'c')));
}

TEST_F(Upgrade, GetsPastMissingMapLumpsDoorsFontAndPalette) {
    open_old_game(1);
    for (const char* extension : {".n00", ".d01", ".dor", ".mas", ".fnt"})
        delete_file_checked(game_lump(extension));
    reopen_and_upgrade();
    EXPECT_EQ(lump(".n00").substr(7), sparse_words(36 * 16));
    EXPECT_EQ(word_of(lump(".n01").substr(7), 16), 8);
    EXPECT_FALSE(file_exists(game_lump(".d01")));
    EXPECT_EQ(lump(".dox"), sparse_words(6000));
    EXPECT_THAT(logged(), HasSubstr("old.mas does not exist (which should never happen)"));
}

TEST_F(Upgrade, SettlesAGameWithAbsurdSizesAndCutLumps) {
    full_upgrade = true;
    for (const int size : {0, 1, 33, 2001}) {
        kill_folder(working_folder);
        open_old_game(size % 2 * 3);
        for (int word = 26; word <= 39; ++word)
            set_stored_gen(word, word % 2 == 0 ? -32768 : 3);
        std::string sizes;
        for (int kind = 0; kind < record_kind_count; ++kind)
            sizes += word_bytes({size});
        put_file(working_lump("binsize.bin"), sizes);
        for (const char* name : {"sfxdata.bin", "menus.bin", "menuitem.bin", "uicolors.bin", "palettes.bin"})
            put_file(working_lump(name), "\xFF\xFF\xFF");
        for (const char* extension : {".t00", ".n00", ".d00", ".dt0", ".dt1", ".dt6", ".say", ".itm"})
            put_file(game_lump(extension), "\x80\x80\x80");

        reopen_and_upgrade();
        const auto upgraded = all_lumps();
        reopen_and_upgrade();
        EXPECT_TRUE(all_lumps() == upgraded) << size;
    }
}

TEST_F(Upgrade, KeepsLargerRecordsHandPointsAndNamesInCapitals) {
    open_old_game(5);
    put_file(working_lump("BINSIZE.BIN"), word_bytes({120, 64, 0, 0, 40, 0, 0, 0, 400, 40}));
    put_file(working_lump("ATTACK.BIN"), sparse_words(120, {{52, 1}, {53, 2}, {59, 3}, {60, 4}}));
    put_file(game_lump(".n00"), with_bsave_header(sparse_words(20, {{19, 5}})));
    put_file(game_lump(".dt0"), sparse_words(636, {{318 + 300, 1}}));
    reopen_and_upgrade();

    EXPECT_EQ(getbinsize(RecordKind::npc_definition), 40);
    EXPECT_EQ(lump(".n00").substr(7), sparse_words(36 * 20, {{19, 5}}));
    EXPECT_EQ(word_of(lump(".dt0"), 297), 0);
    EXPECT_EQ(word_of(lump(".dt1"), 367 + 52), 5);
    EXPECT_EQ(word_of(lump(".dt1"), 367 + 22), 0);
    const auto lumps = all_lumps();
    EXPECT_FALSE(lumps.contains("attack.bin") || lumps.contains("binsize.bin"));
    EXPECT_EQ(lumps.at("ATTACK.BIN"), sparse_words(546, {{25, 0x1000}, {52, 1}, {273, 4}}));
}

TEST_F(Upgrade, PutsEveryLumpOfAKindBackWhenOneCannotBeResized) {
    open_old_game(5);
    put_file(game_lump(".n01"), with_bsave_header(std::string(30 * 1000, 'n')));
    const auto before = all_lumps();
    EXPECT_EQ(failure_of_upgrade(31000), "Impossible to upgrade game: Could not write " + game_lump(".n01"));
    EXPECT_EQ(lump(".n00"), before.at("old.n00"));
    EXPECT_TRUE(lump(".n01") == before.at("old.n01"));

    // With room on the disk again, the upgrade picks up where it failed.
    reopen_and_upgrade();
    EXPECT_EQ(word_of(lump(".n00").substr(7), 16), 8);
    EXPECT_EQ(lump(".n01").size(), 7U + 32 * 1000);
    EXPECT_EQ(gen[gen_word::element_count], 16);
}

TEST_F(Upgrade, LeavesALumpAndItsFixBitAloneWhenACorrectionCannotBeWritten) {
    open_old_game(5);
    reopen_and_upgrade();
    fixbit_write(FixBit::hero_elementals, false);
    set_stored_gen(35, 59);
    const auto before = all_lumps();
    EXPECT_THAT(failure_of_upgrade(20000), HasSubstr("Could not write " + game_lump(".dt0")));
    EXPECT_TRUE(all_lumps() == before);
}

TEST_F(Upgrade, KeepsTheGeneralDataOfFinishedStepsWhenItEndsEarly) {
    open_old_game(5);
    set_stored_gen(95, 6);
    put_file(game_lump(".mas"), "damaged");
    EXPECT_THAT(failure_of_upgrade(), HasSubstr("master palette missing from"));

    // This time the player is stopped from outside, as the heroes' turn comes.
    delete_file_checked(game_lump(".mas"));
    fake_backend.on_page_shown = [] {
        if (logged().find("Initialize hero") != std::string::npos)
            std::_Exit(1);
    };
    EXPECT_EXIT(reopen_and_upgrade(), testing::ExitedWithCode(1), "");

    fake_backend.on_page_shown = {};
    reopen_and_upgrade();
    EXPECT_THAT((std::array{gen[89], gen[172], gen[177], gen[179]}), ElementsAre(16, 1, 0x201, 3));
}

TEST_F(Upgrade, EndsWhenItCannotRecordACorrection) {
    open_old_game(5);
    makedir(working_lump("fixbits.bin"));
    EXPECT_EQ(failure_of_upgrade(),
              "Impossible to upgrade game: Could not write " + working_lump("fixbits.bin"));
}

TEST_F(Upgrade, MovesTheOriginalOfAResizeThatAnOlderPlayerLeftAside) {
    open_old_game(5);
    put_file(game_lump(".say.resize.tmp"), "the only good copy");
    put_file(game_lump(".say.resize.tmp.kept1"), "kept earlier");
    reopen_and_upgrade();
    EXPECT_EQ(lump(".say.resize.tmp.kept1"), "kept earlier");
    EXPECT_EQ(lump(".say.resize.tmp.kept2"), "the only good copy");
    EXPECT_FALSE(name_is_taken(game_lump(".say.resize.tmp")));
    EXPECT_EQ(lump(".say").size(), 2U * 412);
    EXPECT_THAT(logged(), HasSubstr("old.say.resize.tmp was left by an upgrade that did not finish"));
}

TEST_F(Upgrade, CountsTheRecordsThatTheLumpsHold) {
    gen[gen_word::last_formation] = 9;
    gen[gen_word::last_vehicle] = 6;
    put_file(game_lump(".for"), std::string(810, 'f'));
    put_file(game_lump(".mxs"), std::string(3 * 64000, '\0'));
    put_file(game_lump(".tmn"), std::string(42 * 98, '\0'));
    put_file(game_lump(".pt4"), std::string(3 * 1600, '\0'));
    fix_record_counts();

    EXPECT_EQ(lump(".for"), std::string(810, 'f') + std::string(70, '\0'));
    EXPECT_THAT(logged(), HasSubstr("810 is not evenly divisible by 80 (file long by 10 bytes)"));
    EXPECT_THAT(logged(), HasSubstr("Adjusting record count for Battle Formations lump, 10 -> 11 (1)"));
    EXPECT_THAT((std::array{gen[37], gen[100], gen[56], gen[30], gen[55]}), ElementsAre(10, 3, 99, 2, 6));
}

TEST_F(Upgrade, TimesItsStepsOnRequest) {
    open_old_game(5);
    reopen_and_upgrade();
    set_stored_gen(89, 0);
    set_stored_gen(95, 7);
    take_log();
    time_upgrade = true;
    // Showing a line takes an eighth of a second, and the steps themselves no time at all.
    fake_backend.on_page_shown = [] { advance_virtual_clock(125); };
    reopen_and_upgrade();
    const std::string done = "...done in .0ms";
    EXPECT_THAT(split_lines(logged()),
                ElementsAre("Partial game data upgrade...", "rpgfix:genNumElements was 0, fixing", done,
                            "rpgfix:Bumping RPG format version number from 7 to 16", done,
                            "rpgfix:Updating record counts", done, "rpgfix:Upgrades complete.",
                            "Total upgrade time = .625s, time wasted on messages = .5s"));
}

TEST_F(Upgrade, MessagesScrollBelowTheHeading) {
    const auto row_has_text = [](int y) {
        for (int row = y; row < y + 8; ++row)
            for (int x = 0; x < 16; ++x)
                if (fake_backend.picture.at(x, row) == 15)
                    return true;
        return false;
    };
    page_fill(vpage, 9);
    text_setcolors(15, 0);
    upgrade_message_start(20, 180, 1);
    upgrade_message_print("  ,");
    EXPECT_EQ(fake_backend.pages_shown, 0);
    for (int line = 1; line <= 22; ++line)
        upgrade_message_line(line == 2 || line == 22 ? "##" : " ");

    EXPECT_EQ(fake_backend.picture.at(0, 19), 9);
    for (int y = 20; y < 192; y += 8)
        EXPECT_EQ(row_has_text(y), y == 20 || y == 180) << y;
}

TEST(SongLists, SplitAtCommasAndLineEndsOutsideQuotes) {
    EXPECT_THAT(parse_song_list(" a b ,\" c, d \" ,e\r\n\r\nf,\n\"open"),
                ElementsAre("a b", " c, d ", "e", "", "f", "", "open"));
}

TEST(Passwords, AreReadFromEveryOlderForm) {
    gen[5] = 'h' + 3, gen[6] = 300, gen[7] = 'i' + 3, gen[98] = 3, gen[99] = 3;
    EXPECT_EQ(password_display_text(), "hi");

    // "B" is "A" with key 1, and has bits 1 and 6, which both point at the one set bit of word 199.
    gen = {};
    gen[95] = 3, gen[93] = 1, gen[94] = 7, gen[199] = 8, gen[201] = 3, gen[206] = 3;
    EXPECT_EQ(password_display_text(), "A");

    gen = {};
    gen[95] = 4, gen[5] = 256, gen[6] = 2;
    std::fill(&gen[7], &gen[16], 0x0505);
    gen[8] = ('k' + 2) << 8 | ('o' + 2);
    gen[9] = 0x0500 | (0xE9 + 2);
    EXPECT_TRUE(check_password("ok\xE9"));

    store_password(read_password_pw3());
    EXPECT_TRUE(check_password("ok\xE9"));
    EXPECT_FALSE(check_password("ok"));
    EXPECT_FALSE(check_password(""));
    EXPECT_TRUE(check_password(password_display_text().substr(std::string_view("Random password: ").size())));
    gen[5] = 258;
    EXPECT_FALSE(check_password("ok"));
}

TEST(Passwords, StayInsideTheGeneralData) {
    gen.fill(32767);
    EXPECT_EQ(read_password_first(), "");
    EXPECT_EQ(read_password_pw2().size(), 20U);
    gen.fill(-32768);
    EXPECT_EQ(read_password_first() + read_password_pw2(), "");
    EXPECT_EQ(logged(), "");
    EXPECT_EQ(random_password_for_hash(-5), "<invalid password hash -5>");

    store_password("");
    EXPECT_THAT(std::span(gen).subspan(5, 11), ElementsAre(257, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
}

TEST(ProgramFiles, AreFoundInTheCurrentFolderFirst) {
    EXPECT_EQ(find_program_file("nowhere"), "");
    EXPECT_THAT(find_program_file("gamedata_tests"), testing::EndsWith("/gamedata_tests"));
    put_file(scratch_path("gamedata_tests"), "");
    EXPECT_EQ(find_program_file("gamedata_tests"), "gamedata_tests");
    EXPECT_EQ(find_program_folder("gamedata_tests"), "");
    EXPECT_EQ(find_program_folder("home"), "home");

    EXPECT_EQ(clamp_with_message(7, 0, 5, "speed"), 5);
    EXPECT_THAT(logged(), HasSubstr("Clamped invalid speed value 7 to 5"));
}

class Compatibility : public Upgrade {
protected:
    void SetUp() override {
        Upgrade::SetUp();
        open_old_game(5);
        fake_backend.on_keys_polled = [] {
            if (fake_backend.key_polls % 4 == 3)
                tap_key(Key::enter);
        };
    }
};

TEST_F(Compatibility, WarnsOnceAboutAGameOfANewerKit) {
    check_game_compatibility();
    EXPECT_EQ(logged(), "");

    gen[gen_word::element_count] = 70;
    put_file(working_lump("fixbits.bin"), bytes({0xFF, 0xFF, 0x7F}));
    put_file(working_lump("binsize.bin"), word_bytes({546, 86}));
    note_game_opened();
    check_game_compatibility();
    EXPECT_THAT(split_lines(take_log()), ElementsAre("getbinsize(1) = 86, but curbinsize = 84",
                                                     "Unsupported RPG file!", "Unknown fixbit 22 set"));
    EXPECT_EQ(gen[gen_word::element_count], 64);
    EXPECT_EQ(fake_backend.pages_shown, 1);

    put_file(working_lump("binsize.bin"), std::string(28, '\xFF'));
    game_file = "another.rpg";
    note_game_opened();
    check_game_compatibility();
    EXPECT_THAT(logged(), testing::AllOf(HasSubstr("binsize.bin length 28"), Not(HasSubstr("getbinsize"))));
    EXPECT_EQ(fake_backend.pages_shown, 2);
}

TEST_F(Compatibility, ReportsEachMissingMapLumpAndGoesOn) {
    gen[gen_word::last_map] = 4;
    for (const char letter : std::string_view("tpelnd"))
        for (int map = 2; map <= 4; ++map)
            copy_file_writable(map_lump_path(0, MapLump{letter}), map_lump_path(map, MapLump{letter}));
    delete_file_checked(game_lump(".d01"));
    delete_file_checked(game_lump(".t04"));
    check_game_compatibility();
    EXPECT_THAT(split_lines(logged()),
                ElementsAre("error: map01 doorlinks are missing!", "error: map04 tilemap is missing!"));
}

} // namespace
