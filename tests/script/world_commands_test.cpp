// The commands that wait, suspend, open screens, save, load, and ask the world to act; and those for battles.

#include "command_cases.h"
#include "game_builder/starter_game.h"
#include "game_builder/text_maps.h"
#include "menus/saves/save_slots.h"
#include "script/instances.h"
#include "world/current_map.h"
#include "world/game_lifecycle.h"
#include "world/hero_movement.h"
#include "world/party.h"
#include "world/random_battles.h"
#include "world/tags.h"
#include "world/text_box.h"
#include "world/vehicles.h"

namespace {

// Both 1s rest on the starter game already holding a record 0 of each kind, so that the first one
// added gets number 1.
constexpr int greeting_box = 1;
constexpr int letter = 1;
constexpr int has_letter_tag = 10;

// NPC 0 speaks and NPC 1 is a boat. Door 0 leads to the second map.
GameDef world_game() {
    // Each character takes one tile of row 0: the boat b stands at x 0, the leader @ starts at x 1
    // and NPC 0, the a, stands at x 3. The tests below count on these columns.
    GameDef game = starter_game({"b@.a0"});
    // The door in the third row and third column is where the leader must arrive, at (2, 2), after
    // taking door 0 of the first map.
    add_map(game, {"", "", "..0"});
    link_doors_both_ways(game, {.map = 0}, {.map = 1});

    TextBox greeting = text_box_saying("Hello");
    // Each time the box has been shown and advanced it pays 5, so the party's money tells how
    // often that happened: 5 after one, 10 after two.
    greeting.money = {.condition = -1, .value = 5};
    add(game.text_boxes, greeting);
    game.maps[0].npc_types[0] = {.speed = 4, .text_box = greeting_box};
    game.maps[0].npc_types[1].vehicle_plus_one = 1;
    // The boat itself does not put its riders ahead, so the step to (0, 1) in the dismount test
    // has to come from the script command.
    game.vehicles[0].dismount_ahead = false;

    // A negative field_use names a text box, here box 1 as -1. The tag is tied to having the item,
    // which lets a test see when the last letter is gone.
    add(game.items, {.name = "Letter",
                     .field_use = -greeting_box,
                     .use = ItemUse::consumed,
                     .tags = {.have = has_letter_tag}});
    add(game.heroes, game.heroes[0]);
    game.heroes[1].name = "Bob";
    game.shops = {{.shop = shop_offering("Bazaar", {ShopOption::buy, ShopOption::sell})}};
    return game;
}

// A script that never waits ends in 1 frame, and each frame waited adds one, so wait 3 gives 4. A
// step of one tile takes 5 frames: one tile gives 6 and two give 11. Waits for heroes or NPCs out
// of range cost nothing, while valid ones cost a frame even when nobody moves: four of them give
// 5.
TEST(WaitCommands, WaitOnlyForWhatCanHappen) {
    Play game(world_game());
    const struct {
        Block script;
        int frames;
    } cases[] = {
        {{cmd("wait", 0), cmd("wait", -3)}, 1},
        {{cmd("wait", 3)}, 4},
        {{cmd("waitforhero", -1), cmd("waitforhero", 4), cmd("waitfornpc", -301), cmd("waitfornpc", 2)}, 1},
        {{cmd("waitforhero", 3), cmd("waitfornpc", -300), cmd("waitfornpc", 1), cmd("waitfortextbox")}, 5},
        {{cmd("walkhero", 0, Direction::down, 2), cmd("waitforhero", 0)}, 11},
        {{cmd("walknpc", 0, Direction::down, 1), cmd("waitfornpc", 0)}, 6},
        {{cmd("walkhero", 0, Direction::down, 1), cmd("waitforall")}, 6},
        {{cmd("pancamera", Direction::up, 0, 1), cmd("waitforcamera")}, 2},
        {{cmd("suspendboxadvance"), cmd("waitfortextbox")}, 1},
        {{cmd("usenpc", 2), cmd("teleporttomap", 2, 0, 0), cmd("loadfromslot", 1), cmd("loadfromslot", 33)},
         1},
    };
    // The rows share one game, so what a row changes, such as the hero's place or the suspended
    // box advance, still holds for the rows after it.
    for (const auto& row : cases) {
        // The distance from the start of the array is the row's index, which a failure then
        // reports.
        SCOPED_TRACE(&row - cases);
        const ScriptRun run = run_script(game, row.script, 50);
        EXPECT_EQ(run.frames, row.frames);
        EXPECT_THAT(run.errors, testing::IsEmpty());
    }
}

TEST(WaitCommands, WaitForKeys) {
    Play game(world_game());
    // W must not end the first wait, which holds out for Q. The second wait takes the next key
    // whatever it is, so the script's value is the code of E.
    start_script(game, {cmd("waitforscancode", Key::q), cmd("waitforkey", 99)});
    game.press({Key::w, Key::q, Key::e});
    EXPECT_EQ(finish_script(game).value, static_cast<int>(Key::e));
}

// Both spellings of a command must work the same bit. The whole word is compared, so a command
// that touched another bit as well would fail: bit 5 alone must read 32. Each row resumes what it
// suspended and leaves 0 for the next.
TEST(SuspendCommands, EachWorkOneSwitch) {
    Play game(world_game());
    const struct {
        CommandName suspend;
        CommandName resume;
        int bit;
    } cases[] = {
        {"suspendnpcs", "resumenpcs", 0},
        {"suspendplayer", "resumeplayer", 1},
        {"suspendobstruction", "resumeobstruction", 2},
        {"suspendherowalls", "resumeherowalls", 3},
        {"suspendnpcwalls", "resumenpcwalls", 4},
        {"suspendcaterpillar", "resumecaterpillar", 5},
        {"suspendcatapillar", "resumecatapillar", 5},
        {"suspendrandomenemies", "resumerandomenemies", 6},
        {"suspendrandomenemys", "resumerandomenemys", 6},
        {"suspendboxadvance", "resumeboxadvance", 7},
        {"suspendoverlay", "resumeoverlay", 8},
        {"suspendmapmusic", "resumemapmusic", 9},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        run_script(game, {cmd(row.suspend)});
        EXPECT_EQ(gen[gen_word::suspend_bits], 1 << row.bit);
        run_script(game, {cmd(row.resume)});
        EXPECT_EQ(gen[gen_word::suspend_bits], 0);
    }

    // Resuming does more than clear a bit. The countdown starts at 1 so that a fresh one, of at
    // least 40, can be told from the old.
    random_battle_countdown = 1;
    run_script(game, {cmd("puthero", 1, 120, 0), cmd("resumecaterpillar"), cmd("resumerandomenemies")});
    // Entry 2 lies on the way from the leader to hero 1 at 120. The 60 fits even steps of 20 from
    // the leader's 20: 20 + 2 * 20.
    EXPECT_EQ(hero_x[2], 60);
    EXPECT_GE(random_battle_countdown, 40);
}

TEST(WorldCommands, ShowAndAdvanceTextBoxes) {
    Play game(world_game());
    const ExpectResults expect{game};
    // Advancing when no box is open and showing box 0 both do nothing, so the current box is still
    // -1 after them.
    expect({
        {cmd("advancetextbox")},
        {cmd("showtextbox", 0)},
        {cmd("currenttextbox"), -1},
        {cmd("showtextbox", greeting_box)},
        {cmd("currenttextbox"), greeting_box},
        {cmd("advancetextbox")},
        {cmd("currenttextbox"), -1},
        {cmd("partymoney"), 5},
    });

    // The script stands at waitfortextbox until the box is advanced from outside. The money is
    // read after that, and the second payment on top of the first 5 makes 10.
    start_script(game, {cmd("usenpc", 0), cmd("waitfortextbox"), cmd("partymoney")});
    EXPECT_TRUE(game.advance_text_box());
    EXPECT_EQ(finish_script(game).value, 10);
}

TEST(WorldCommands, TakeDoorsAndTeleport) {
    Play game(world_game());
    // A door number out of range costs the script one frame, like a real wait, but leaves the
    // party on map 0.
    for (const int no_door : {-1, 100, int32_max}) {
        EXPECT_EQ(run_script(game, {cmd("usedoor", no_door)}).frames, 2);
        EXPECT_EQ(current_map, 0);
    }
    // The commands after usedoor and teleporttomap must already see the new map: currentmap gives
    // 1 here, and npcx below gives column 3, where NPC 0 stands on map 0.
    EXPECT_EQ(run_script(game, {cmd("usedoor", 0), cmd("currentmap")}).value, 1);
    EXPECT_EQ(leader_tile(), (MapPoint{2, 2}));
    EXPECT_EQ(run_script(game, {cmd("teleporttomap", 0, 6, 7), cmd("npcx", 0)}).value, 3);
    EXPECT_EQ(leader_tile(), (MapPoint{6, 7}));
}

TEST(WorldCommands, DismountTheWayThatTheLeaderFaces) {
    Play game(world_game());
    // Boarding takes a while, so the script stays for 20 frames. Without an active vehicle the
    // rest would prove nothing, hence the ASSERT.
    run_script(game, {cmd("usenpc", 1), cmd("wait", 20)});
    ASSERT_TRUE(vehicle_state.active);
    run_script(game,
               {cmd("setherodirection", 0, Direction::down), cmd("dismountvehicle"), cmd("waitforall")});
    EXPECT_FALSE(vehicle_state.active);
    EXPECT_EQ(leader_tile(), (MapPoint{0, 1}));
}

TEST(WorldCommands, ResetAndEndTheGameWithoutGoingOn) {
    Play game(world_game());
    run_script(game, {cmd("setdeathscript", 7)});
    EXPECT_EQ(gen[gen_word::death_script], 7);
    // A negative script number is stored as 0. The 7 set before shows that the word was really
    // overwritten.
    run_script(game, {cmd("setdeathscript", -7)});
    EXPECT_EQ(gen[gen_word::death_script], 0);

    // The closing 0 is a step that the script would reach if it went on after the reset. The 9
    // coins are gone too, since the game starts anew.
    EXPECT_FALSE(run_script(game, {cmd("getmoney", 9), cmd("resetgame"), 0}).finished);
    EXPECT_EQ(evaluate(game, cmd("partymoney")), 0);
    EXPECT_FALSE(run_script(game, {cmd("gameover"), 0}).finished);
    EXPECT_EQ(game.wait_for_exit(), 0);
}

TEST(ScreenCommands, OpenTheirScreensOnlyForWhatExists) {
    Play game(world_game());
    const ExpectResults expect{game};
    // These commands must all return without opening a screen. Ann is swapped out of slot 0, so
    // the screens for slot 0 find nobody there; she then sits in slot 40, which can be renamed but
    // has no spells menu. Shop 1 does not exist.
    expect({
        {cmd("suspendplayer")},
        {cmd("addhero", 1), 1},
        {cmd("swapouthero", 0)},
        {cmd("statusscreen", 0)},
        {cmd("spellsmenu", 40)},
        {cmd("equipmenu", -2)},
        {cmd("renameherobyslot", 0)},
        {cmd("useshop", 1)},
    });

    const struct {
        Expr command;
        std::string_view text;
        int result = 0;
    } cases[] = {
        {cmd("statusscreen", 1), "Bob"},      {cmd("spellsmenu", 1), "Bob"},
        {cmd("equipmenu", -1), "Stick"},      {cmd("renameherobyslot", 40), "Ann"},
        {cmd("pickhero"), "Which Hero?", -1}, {cmd("ordermenu"), ""},
        {cmd("teammenu"), "-REMOVE-"},        {cmd("itemsmenu"), "DONE"},
        {cmd("useshop", 0), "Bazaar"},        {cmd("showminimap"), ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        start_script(game, {row.command});
        // Still being unfinished after 3 frames shows that a screen holds the script up. Rows with
        // an empty text check only this.
        EXPECT_FALSE(finish_script(game, 3).finished);
        EXPECT_TRUE(row.text.empty() || game.shows(row.text)) << game.text();
        game.press(Key::escape);
        const ScriptRun run = finish_script(game, 3);
        // A script still held by an open screen would spoil the following rows, so the test stops
        // here.
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.value, row.result);
    }
}

TEST(ScreenCommands, PassOnTheTextBoxOfAUsedItem) {
    Play game(world_game());
    const ExpectResults expect{game};
    // With no letter in the inventory both commands give 0 and open no box.
    expect({
        {cmd("useitem", 0), 0},
        {cmd("useiteminslot", 0), 0},
        {cmd("getitem", letter, 2)},
        {cmd("useitem", letter), 1},
        {cmd("currenttextbox"), greeting_box},
        {cmd("advancetextbox")},
    });

    // Using the letter through the menu has to close the menu and let the script finish, with the
    // greeting left open for the map to show.
    start_script(game, {cmd("itemsmenu")});
    game.press({Key::down, Key::enter, Key::enter});
    EXPECT_TRUE(finish_script(game, 3).finished);

    // The tag reads 0 at the end because the last letter has been used up.
    expect({
        {cmd("currenttextbox"), greeting_box},
        {cmd("advancetextbox")},
        {cmd("useiteminslot", 0), 1},
        {cmd("currenttextbox"), greeting_box},
        {cmd("checktag", has_letter_tag), 0},
    });
}

TEST(SaveCommands, SaveAndLoadBySlotNumber) {
    Play game(world_game());
    // Scripts count slots from 1 and the functions from 0, so 32 fills index 31. The numbers 0 and
    // 33 lie just outside and must not fall through to the quick save slot.
    run_script(game,
               {cmd("setmoney", 12), cmd("saveinslot", 0), cmd("saveinslot", 32), cmd("saveinslot", 33)});
    EXPECT_TRUE(save_slot_used(31));
    EXPECT_FALSE(save_slot_used(quick_save_slot));

    // The 99 is set after saving, so that reading 12 proves the load. The loaded game replaces the
    // running one, and the script never gets to its closing 0.
    EXPECT_FALSE(run_script(game, {cmd("setmoney", 99), cmd("loadfromslot", 32), 0}).finished);
    EXPECT_EQ(gold, 12);

    // A slot of globals alone is no game.
    EXPECT_TRUE(saveglobalvars(0, 0, 1));
    // Slot 1 of the script is index 0, where only globals were written. The load is turned down
    // and the script ends in its first frame.
    EXPECT_EQ(run_script(game, {cmd("loadfromslot", 1)}).frames, 1);
}

TEST(SaveCommands, LetThePlayerPickTheSlot) {
    Play game(world_game());
    // Runs one menu command, feeds it the keys and gives it up to 5 frames to end. A load that
    // succeeds shows up as a script that does not finish.
    const auto answer = [&](const Expr& command, std::initializer_list<Key> keys) {
        start_script(game, {command});
        game.press(keys);
        return finish_script(game, 5);
    };
    EXPECT_EQ(answer(cmd("savemenu", 1), {Key::escape}).value, 0);
    // With argument 0 the menu only reports the chosen slot, so no slot is in use afterwards.
    EXPECT_EQ(answer(cmd("savemenu", 0), {Key::down, Key::enter}).value, 1);
    EXPECT_EQ(count_used_save_slots(), 0);
    EXPECT_EQ(answer(cmd("pickslotandsave"), {Key::down, Key::enter}).value, 2);
    EXPECT_EQ(evaluate(game, cmd("lastsaveslot")), 2);

    // The save holds 0 gold. Setting 99 now tells the running game from the loaded one in the
    // checks below.
    gold = 99;
    EXPECT_EQ(answer(cmd("loadmenu", 0), {Key::escape}).value, -1);
    EXPECT_EQ(answer(cmd("loadmenu", 0), {Key::down, Key::enter}).value, 2);
    EXPECT_TRUE(answer(cmd("loadmenu", 1), {Key::up, Key::enter}).finished);
    EXPECT_EQ(gold, 99);
    // Argument 1 makes the menu load the slot itself, which ends this script and brings back the
    // saved 0.
    EXPECT_FALSE(answer(cmd("loadmenu", 1), {Key::down, Key::enter}).finished);
    EXPECT_EQ(gold, 0);

    // Escape in a menu that loads ends the game with exit code 0, whereas with argument 0 it gave
    // -1 and the script went on.
    answer(cmd("loadmenu", 1), {Key::escape});
    EXPECT_EQ(game.wait_for_exit(), 0);
}

// Enemy 1 is of medium size, and formation 1 is empty.
GameDef formation_game() {
    GameDef game = starter_game({"@"});
    add(game.enemies, {.name = "Ogre", .size = EnemySize::medium, .stats = {{1}}, .gold = 3});
    game.formations.resize(2);
    game.formations[0].music_plus_one = 1;
    game.backdrops.resize(2, game.backdrops[0]);
    // Entries hold the formation number plus one, and 0 is an empty entry. In the first set two of
    // the five filled entries are 5, so formation 4 has a chance of 2 * 100 / 5 = 40, though no
    // such formation exists. The second set can yield only formation 1.
    game.formation_sets = {{.step_rate = 6, .formations_plus_one = {5, 1, 5, 2, 2}},
                           {.formations_plus_one = {0, 2}}};
    return game;
}

TEST(FormationCommands, PlaceEnemiesByTheirFeet) {
    Play game(formation_game());
    const ExpectResults expect{game};
    // The last argument asks for a slot; when it is taken or out of range the first free one is
    // used. The Ogre takes 3, the next enemy also asks for 3 and gets 0, and -1 gets 1. That makes
    // three enemies, with the second Ogre by slot order in slot 3.
    expect({
        {cmd("addenemytoformation", 2, 0, 0, 0, 0), -1, "(4): addenemytoformation: invalid formation ID 2"},
        {cmd("addenemytoformation", 1, 2, 0, 0, 0), -1},
        {cmd("addenemytoformation", 1, 1, 160, 150, 3), 3},
        {cmd("formationslotx", 1, 3), 160},
        {cmd("formationsloty", 1, 3), 150},
        {cmd("addenemytoformation", 1, 0, 999, int32_min, 3), 0},
        {cmd("addenemytoformation", 1, 1, int32_min, 999, -1), 1},
        {cmd("findenemyinformation", 1, -1, -1), 3},
        {cmd("findenemyinformation", 1, 1, 1), 3},
        {cmd("findenemyinformation", 1, 1, 2), -1},
        {cmd("formationslotenemy", 1, 3), 1},
        {cmd("formationslotenemy", 1, 8), -1, "(4): formationslotenemy: invalid formation slot 8"},
    });
    const auto slots = load_formation(1, RecordSource::working_copy).slots;
    EXPECT_EQ(slots[0], (FormationSlot{1, 213, 0}));
    EXPECT_EQ(slots[1], (FormationSlot{2, 0, 149}));
    // Scripts give the middle of the feet but the slot stores the top left corner: for the medium
    // Ogre 160 - 25 = 135 and 150 - 50 = 100. The first number is the enemy plus one.
    EXPECT_EQ(slots[3], (FormationSlot{2, 135, 100}));
    // Script changes go to the working copy, and the game's own record stays empty.
    EXPECT_EQ(load_formation(1, RecordSource::game), Formation{});
    // Deleting keeps the stored corner, and with no enemy to measure, x reads as the bare 135. Two
    // slots are still filled, so six more enemies make eight and the next is refused.
    expect({
        {cmd("deleteenemyfromformation", 1, 3)},
        {cmd("formationslotenemy", 1, 3), -1},
        {cmd("formationslotx", 1, 3), 135},
        {for_(local(0), 1, 6, {cmd("addenemytoformation", 1, 0, 0, 0, 8)})},
        {cmd("addenemytoformation", 1, 0, 0, 0, 7), -1},
    });
}

TEST(FormationCommands, ReachBackdropsSongsSetsAndEnemyWords) {
    Play game(formation_game());
    const ExpectResults expect{game};
    // Values too large are cut to their limits, but an unknown backdrop, 2, changes nothing. Songs
    // are stored plus one, so -2 is kept as -1, and -3 is refused. Formation sets count from 1 in
    // scripts.
    expect({
        {cmd("setformationbackground", 0, 1, 99, 5000)},
        {cmd("setformationbackground", 0, 2, 1, 1)},
        {cmd("getformationbackground", 0), 1},
        {cmd("setformationsong", 0, -3), -1},
        {cmd("setformationsong", 2, 0), -1},
        {cmd("getformationsong", 0), 0},
        {cmd("setformationsong", 0, -2), 0},
        {cmd("getformationsong", 0), -2},
        {cmd("formationsongraw", 0), -1},

        {cmd("formationsetfrequency", 1), 6},
        {cmd("formationprobability", 1, 4), 40},
        {cmd("formationprobability", 255, 4), 0},
        {cmd("randomformation", 2), 1},
        {cmd("randomformation", 256), 0},

        {cmd("readenemydata", 1, enemy_word::size), 1},
        {cmd("writeenemydata", 1, 106, 0x1fffe)},
        {cmd("readenemydata", 1, 106), -2},
        {cmd("writeenemydata", 1, 107, 5)},
        {cmd("readenemydata", 1, 107), 0},
    });
    const Formation changed = load_formation(0, RecordSource::working_copy);
    EXPECT_EQ(changed.extra_backdrop_frames, 49);
    EXPECT_EQ(changed.backdrop_frame_ticks, 1000);
    EXPECT_EQ(loadenemyraw(1, RecordSource::working_copy)[107], 0);
}

TEST(FormationCommands, ChangeTheBattlesThatFollow) {
    constexpr int enemy_gold_word = 56;
    Play game(formation_game());
    const ExpectResults expect{game};
    expect({{cmd("fightformation", -1), -1}, {cmd("fightformation", 2), -1}, {cmd("lastformation"), -1}});

    // Adding 50 makes global 0 nonzero whatever the fight returns, so the loop below can tell that
    // it is over. A win returns 1 and gives 51.
    start_script(game, {cmd("addenemytoformation", 1, 1, 100, 100, 0),
                        cmd("writeenemydata", 1, enemy_gold_word, 44),
                        set(global(0), cmd("fightformation", 1) + 50)});
    for (int frame = 0; frame < Play::patience && global_vars[0] == 0; ++frame)
        game.press(Key::enter);
    // The 44 coins, not the Ogre's defined 3, show that the battle read the changed enemy.
    expect({{Expr(global(0)), 51}, {cmd("partymoney"), 44}, {cmd("lastformation"), 1}});
}

} // namespace
