// Starting, choosing and leaving a game, and what the program leaves behind.
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/os_services.h"
#include "graphics/pages.h"
#include "graphics/screen_palette.h"
#include "graphics/ui_colors.h"
#include "menus/saves/save_slots.h"
#include "script/instances.h"
#include "script/plot_strings.h"
#include "support/play.h"
#include "support/scratch.h"
#include "world/current_map.h"
#include "world/current_song.h"
#include "world/game_lifecycle.h"
#include "world/game_selection.h"
#include "world/hero_movement.h"
#include "world/inventory.h"
#include "world/level_mp.h"
#include "world/main_loop.h"
#include "world/menu_stack.h"
#include "world/npc_movement.h"
#include "world/party.h"
#include "world/party_death.h"
#include "world/tags.h"
#include "world/text_box.h"
#include "world/working_files.h"

#include <gmock/gmock.h>

#include <csignal>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

GameDef small_game() {
    // The @ stands in column 2 of row 1. Tiles are 20 pixels wide, so the leader starts at (40,
    // 20), which several tests expect.
    GameDef game = starter_game({"", "..@.a"});
    game.gen[gen_word::starting_money] = 123;
    return game;
}

std::vector<std::string> temp_folders() {
    // One folder here means that a game is being played from its unpacked copy; an empty list
    // after the end proves that it was cleaned up.
    return find_files(scratch_path("temp"), "", Listing::folders);
}

// ASSERT_TRUE needs a function that returns nothing. When it fails it leaves only this helper, and
// the calling test goes on.
void open_quit_prompt(Play& game) {
    game.press(Key::escape);
    ASSERT_TRUE(game.choose("Quit"));
}

TEST(Program, PlaysAnArchiveFromStartToQuitAndLeavesNothingBehind) {
    const std::string archive = file_content(write_game(small_game(), "written.rpg"));
    put_file("games/Quest.RPG", archive);
    Play game(scratch_path("games/Quest.RPG"));

    EXPECT_EQ(leader_position(), (MapPoint{40, 20}));
    EXPECT_EQ(hero_dir[leader], Direction::down);
    EXPECT_EQ(party_slots[0], 1);
    EXPECT_EQ(gold, 123);
    EXPECT_EQ(fake_backend.title, "A Small Game");
    EXPECT_EQ(fake_backend.palette, master_palette);
    EXPECT_EQ(current_folder(), scratch_path("games"));
    EXPECT_EQ(settings_folder, scratch_path("appdata/VELDTARN/Quest"));
    EXPECT_THAT(logged(), HasSubstr("Playing game Quest.RPG (A Small Game)"));
    EXPECT_EQ(temp_folders().size(), 1U);

    open_quit_prompt(game);
    EXPECT_TRUE(game.shows("Quit Playing?")) << game.text();
    // Holding the arrow for eleven ticks answers the prompt by itself, without Enter. The prompt
    // is followed by the exit, so the test waits for the code instead of expecting it at once.
    game.hold(Key::left, 11);
    EXPECT_EQ(game.wait_for_exit(2), 0);
    EXPECT_THAT(temp_folders(), IsEmpty());
    // The archive is compared byte for byte, since playing must not write to it.
    EXPECT_EQ(file_content(scratch_path("games/Quest.RPG")), archive);
}

TEST(Program, CleansUpAfterTheCloseButtonAndAfterSigterm) {
    // Without this handler SIGTERM would end the whole test process.
    catch_termination_signals();
    // The plus turns the lambda into a function pointer, so that both entries of the list have one
    // type.
    for (const auto end : {close_window, +[] { std::raise(SIGTERM); }}) {
        // Audio has to work here, because a failure to open it counts as important and would keep
        // the log.
        Play game(small_game(), {.audio = true});
        end();
        EXPECT_EQ(game.wait_for_exit(1), 0);
        EXPECT_THAT(temp_folders(), IsEmpty());
        EXPECT_EQ(logged(), "") << "nothing important has happened, so no log stays";
    }
}

// The log begins in the folder where the program starts, before the options are read.
TEST(Program, LeavesNoLogWhereItStartedAfterARunThatWentWell) {
    for (const char* option : {"-help", "-version"}) {
        Play game("", {.arguments = {option}});
        EXPECT_EQ(game.wait_for_exit(), 0);
        EXPECT_FALSE(name_is_taken(scratch_path("g_debug.txt"))) << option;
    }

    const std::string archive = write_game(small_game(), "games/quest.rpg");
    makedir(scratch_path("logs"));
    Play game(archive, {.arguments = {"-log", scratch_path("logs")}, .audio = true});
    // The log is read while the game still runs; after a clean end it is gone.
    EXPECT_THAT(file_content(scratch_path("logs/g_debug.txt")), HasSubstr("Playing game quest.rpg"));
    close_window();
    EXPECT_EQ(game.wait_for_exit(), 0);
    for (const char* log : {"g_debug.txt", "logs/g_debug.txt", "games/g_debug.txt"})
        EXPECT_FALSE(name_is_taken(scratch_path(log))) << log;
}

// What is logged before a game opens begins the game's log too, as the README says of the audio.
TEST(Program, BeginsTheGamesLogWithWhatWentWrongBeforeItOpened) {
    const std::string archive = write_game(small_game(), "games/quest.rpg");
    // The harness gives no audio unless asked, which provides the early error this test needs.
    Play game(archive);
    close_window();
    EXPECT_EQ(game.wait_for_exit(), 0);
    const std::string log = file_content(scratch_path("games/g_debug.txt"));
    EXPECT_THAT(log, HasSubstr("Can't open audio"));
    EXPECT_LT(log.find("Can't open audio"), log.find("Playing game quest.rpg"));
    EXPECT_THAT(file_content(scratch_path("g_debug.txt")), HasSubstr("Can't open audio"))
        << "an important log stays where it was written";
}

TEST(Program, DeletesNothingWithoutATemporaryFolder) {
    put_file("playing.tmp/keep", "x");
    put_file("keep.tmp", "x");
    // The working folder now holds names that look temporary, but no game has set up a folder of
    // its own. The text xx appears only if both files survive.
    working_folder = scratch_path();
    remove_temp_folders();
    EXPECT_EQ(file_content("playing.tmp/keep") + file_content("keep.tmp"), "xx");
}

// Its files may be the only good copies of lumps that an upgrade of an older player was changing.
TEST(Program, PlaysAFolderInPlaceAndDeletesNoneOfItsFiles) {
    const std::string folder = write_game(small_game(), "quest.rpgdir");
    for (const char* name : {"a.tmp", "b.bmd", "c.TMP", "d.txt"})
        put_file(folder + "/" + name, "x");
    // The slash at the end must be dropped, as game_file and working_folder are compared with the
    // plain path. Both name the folder itself, so clean-up by pattern would hit the player's own
    // files.
    Play game("quest.rpgdir/");
    EXPECT_EQ(game_file, folder);
    EXPECT_EQ(working_folder, folder);

    close_window();
    game.tick();
    // The pattern matches names of one letter, which picks out the four files put there above and
    // passes over the game's own lumps.
    EXPECT_THAT(find_files(folder, "?.*"), ElementsAre("a.tmp", "b.bmd", "c.TMP", "d.txt"));
    EXPECT_THAT(find_files(folder, "*upgrade*"), ElementsAre());
    EXPECT_TRUE(file_exists(folder + "/game.gen"));
}

TEST(Program, PlaysANewerFolderFromACopy) {
    GameDef newer = small_game();
    newer.gen[gen_word::format_version] = current_format_version + 1;
    const std::string folder = write_game(newer, "quest.rpgdir");
    put_file(folder + "/a.tmp", "x");
    Play game(folder);
    // Space answers whatever is shown before the map opens. Checking the exit code keeps the loop
    // from running forever if the game ends instead.
    while (!last_map && !game.exit_code())
        game.press(Key::space);

    EXPECT_EQ(working_folder, playing_folder());
    EXPECT_THAT(logged(), HasSubstr("genVersion = 17"));
    close_window();
    game.tick();
    EXPECT_TRUE(file_exists(folder + "/a.tmp"));
}

TEST(Program, TakesTheFirstGameOnTheCommandLineButStopsAtAnyFolder) {
    write_game(small_game(), "one.rpg");
    write_game(small_game(), "two.rpg");
    put_file("notes.txt", "x");
    {
        // The arguments come before two.rpg. A missing file and a file that is no game are
        // skipped, so one.rpg wins. In the second run a folder without a game ends the search, and
        // two.rpg behind it is not started.
        const Play game("two.rpg", {.arguments = {"missing.rpg", "notes.txt", "one.rpg"}});
        EXPECT_EQ(game_file, scratch_path("one.rpg"));
    }
    const Play game("two.rpg", {.arguments = {"home"}});
    EXPECT_EQ(last_map, std::nullopt);
}

TEST(Program, ReportsWhatIsNoGameAndEndsWithCodeOne) {
    put_file("junk.rpg", "This is no game at all.");
    const std::string fontless = write_game(small_game(), "fontless.rpgdir");
    delete_file_checked(fontless + "/game.fnt");

    const std::pair<std::string, std::string> cases[] = {
        {scratch_path("junk.rpg"), "general game data missing from "}, {fontless, "font missing from "}};
    for (const auto& [path, message] : cases) {
        Play game(path);
        EXPECT_TRUE(game.answer_error_screen()) << game.text();
        EXPECT_EQ(game.exit_code(), 1);
        EXPECT_THAT(take_log(), HasSubstr(message + path));
        EXPECT_THAT(temp_folders(), IsEmpty());
    }

    Play game(scratch_path("junk.rpg"));
    // The window is closed while the error screen is up, which must still end with code 1.
    close_window();
    EXPECT_EQ(game.wait_for_exit(), 1) << "closing the window does not turn the failure into a success";
}

TEST(Program, KeepsAShortNameFromLeadingOutOfTheWorkingFolder) {
    GameDef hostile = small_game();
    // The path and the line end are stripped, leaving the name game inside the playing folder. The
    // right amount of gold shows that the data was still found under that name.
    hostile.extra_lumps["archinym.lmp"] = "../../game\r\n";
    const Play game(hostile);
    EXPECT_EQ(game_base, playing_folder() + "/game");
    EXPECT_EQ(gold, 123);
}

TEST(Program, RepeatsExactlyForOneSeed) {
    GameDef def = small_game();
    def.maps[0].npc_types[0] = {.movement = NPCMovement::wander, .speed = 4};
    const auto wander = [&](int seed) {
        Play game(def, {.seed = seed});
        game.tick(300);
        // The lambda returns a copy, which must outlive this game because the next one overwrites
        // the array.
        return npc_instances[0];
    };
    EXPECT_EQ(wander(1), wander(1));
    EXPECT_NE(wander(1), wander(2));
}

GameDef game_with_title() {
    GameDef game = small_game();
    set_preference(game, Preference::skip_title_screen, false);
    // The picture is a single colour, 77, so one pixel is enough to tell whether the title is
    // showing.
    game.gen[gen_word::title_backdrop] = add(game.backdrops, solid_artwork(320, 200, 77));
    // The setting is the song's number + 1, so song 3 plays.
    game.gen[gen_word::title_song] = 4;
    return game;
}

TEST(TitleScreen, ShowsItsPictureAndSongUntilAKeyStartsOrCancelLeaves) {
    Play game(game_with_title());
    EXPECT_EQ(game.picture().at(160, 100), 77);
    EXPECT_EQ(current_song, 3);
    // Lock keys do not count as a key press here; otherwise they would start the game.
    game.press({Key::caps_lock, Key::num_lock});
    EXPECT_EQ(last_map, std::nullopt);
    game.press(Key::x);
    EXPECT_EQ(last_map, 0);
    EXPECT_EQ(current_song, no_song);

    quit_request = QuitRequest::quit;
    game.tick(3);
    EXPECT_EQ(game.picture().at(160, 100), 77);
    game.press(Key::escape);
    EXPECT_EQ(game.exit_code(), 0);
}

TEST(TitleScreen, EndsOnAJoystickButton) {
    fake_backend.joysticks[1] = JoystickReading{};
    Play game(game_with_title());
    // A connected joystick is not reported as present until something comes from it. The button
    // then does both: it makes the joystick known and ends the title screen.
    EXPECT_THAT(joystick_present, ElementsAre(false, false));
    fake_backend.joysticks[1]->buttons = 1;
    game.tick();
    EXPECT_EQ(last_map, 0);
    EXPECT_THAT(joystick_present, ElementsAre(false, true));
}

// The quit box takes eleven ticks of the arrow, after which the arrow repeats into the title screen.
TEST(TitleScreen, StartedByAKeyHeldFromTheQuitBoxShowsTheLoadMenuOverItsPicture) {
    GameDef def = game_with_title();
    set_preference(def, Preference::skip_load_menu, false);
    Play game(def);
    game.press(Key::enter);
    game.tick(2);
    // The load menu needs a saved game to offer, so one is written before quitting.
    ASSERT_TRUE(savegame(0));
    open_quit_prompt(game);
    game.hold(Key::left, 20);
    ASSERT_TRUE(game.shows("New Game")) << game.text();
    EXPECT_EQ(fake_backend.palette, master_palette);
    EXPECT_EQ(game.picture().at(1, 100), 77) << "beside the slots lies the title";
}

TEST(Reset, StartsAfreshWithoutTheTitleScreen) {
    GameDef def = game_with_title();
    def.heroes[0].tags.have = 20;
    Play game(def);
    game.press(Key::enter);
    game.walk(Key::down);
    // From here on everything that a reset must undo is put out of order: money, variables,
    // strings, tags, items, heroes, locks, map data, temporary files, the text box and the menu.
    gold = 1;
    global_vars[7] = 1;
    plotstrings[3].text = "x";
    set_tag(2031, true);
    set_tag(2032, true);
    add_inventory_items(1, 5);
    add_hero_to_slot(1, 40);
    hero_lock_bits.set(40);
    npc_instances[0].suspend_use = true;
    set_suspended(Suspend::player, true);
    put_file(temp_file("dt1.tmp"), "edited");
    put_file(temp_file("STATE3_t.TMP"), "x");
    start_textbox(0);
    add_menu(main_menu);

    reset_request = true;
    game.tick(2);
    EXPECT_EQ(leader_tile(), (MapPoint{2, 1}));
    EXPECT_EQ(gold, 123);
    EXPECT_EQ(global_vars[7], 0);
    EXPECT_EQ(plotstrings[3].text, "");
    EXPECT_TRUE(tag_is_set(20));
    EXPECT_FALSE(tag_is_set(2031));
    // Tag 2031 is cleared but 2032 is kept, so the border of what a reset forgets lies between
    // them. Tag 20 is set again because the starting hero has joined anew.
    EXPECT_TRUE(tag_is_set(2032));
    EXPECT_EQ(count_inventory_item(1), 0);
    EXPECT_EQ(count_party_members(last_party_slot), 1);
    EXPECT_TRUE(hero_lock_bits.none());
    EXPECT_FALSE(npc_instances[0].suspend_use);
    EXPECT_FALSE(suspended(Suspend::player));
    EXPECT_EQ(file_content(temp_file("dt1.tmp")), file_content(game_lump(".dt1")));
    EXPECT_THAT(find_files(temp_folder, "state*"), IsEmpty());
    EXPECT_FALSE(textbox_showing);
    EXPECT_THAT(open_menus, IsEmpty());
}

TEST(Reset, FollowsThePartysDeathWithAFadeToRed) {
    Play game(game_with_title());
    game.press(Key::enter);
    party_dead = true;
    game.tick();
    // The fade is caught at its end, when a sampled palette entry is pure red. Two ticks later the
    // title is back and the flag is cleared.
    EXPECT_EQ(fake_backend.palette[5], rgb(255, 0, 0));
    game.tick(2);
    EXPECT_FALSE(party_dead);
    EXPECT_EQ(game.picture().at(160, 100), 77);
}

TEST(QuitPrompt, IsAnsweredByWalkingAndFreesItsPage) {
    Play game(small_game());
    const auto pages = page_count();

    open_quit_prompt(game);
    // Each tick moves the leader 5 pixels. Four ticks give 20, and Enter does nothing yet; the
    // single press of the arrow makes it 25, and Yes is highlighted.
    game.hold(Key::left, 4);
    game.press(Key::enter);
    EXPECT_EQ(game.find("Yes").value().color, ui_colors[ui_color::menu_item]) << "20 pixels are not enough";
    game.press(Key::left);
    EXPECT_NE(game.find("Yes").value().color, ui_colors[ui_color::menu_item]);
    game.press(Key::escape);
    EXPECT_FALSE(game.shows("Quit Playing?"));
    EXPECT_EQ(top_menu(), 0) << "the cancel key is not passed on";

    game.choose("Quit");
    game.hold(Key::right, 12);
    EXPECT_FALSE(game.shows("Quit Playing?"));
    // The prompt has been opened and closed twice by now, so a page that was not freed would raise
    // the count.
    EXPECT_EQ(page_count(), pages);

    game.choose("Quit");
    game.hold(Key::left, 5);
    game.press(Key::enter);
    EXPECT_EQ(game.exit_code(), 0);
}

TEST(LevelMp, FillsInEverLongerPasses) {
    // The counters add up to level + 1. Points are dealt in passes over the first counter, the
    // first two and so on up to all eight, which takes 36 points; then the passes start again at
    // one. Level 99 deals two full rounds, giving 16, 14, 12 down to 2, and the last 28 points add
    // 7, 6, 5 down to 0.
    const std::pair<int, LevelMp> cases[] = {
        {-1, {}},
        {0, {1}},
        {2, {2, 1}},
        {5, {3, 2, 1}},
        {35, {8, 7, 6, 5, 4, 3, 2, 1}},
        {36, {9, 7, 6, 5, 4, 3, 2, 1}},
        {99, {23, 20, 17, 14, 11, 8, 5, 2}},
    };
    for (const auto& [level, counters] : cases) {
        compute_level_mp(3, level);
        EXPECT_EQ(level_mp[3], counters) << level;
    }
}

TEST(PartyDeath, NeedsEveryActiveHeroFallen) {
    // An empty party counts as dead. A hero without maximum HP does not count as fallen, so slot 2
    // first blocks the result. Slot 4 still has no maximum at the end, yet changes nothing because
    // it is in the reserve.
    EXPECT_TRUE(party_all_dead());
    party_slots[2] = party_slots[4] = 1;
    EXPECT_FALSE(party_all_dead()) << "no maximum HP";
    hero_states[2].max[Stat::hp] = 10;
    hero_states[2].cur[Stat::hp] = -1;
    EXPECT_TRUE(party_all_dead()) << "the reserve does not count";
}

} // namespace
