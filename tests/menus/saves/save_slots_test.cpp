/*
 * Checks saving, loading and the slot picker from the outside, by running a Play and looking at
 * the files on disk and at game globals such as gold and global_vars. The usual path is to save,
 * change a global and load, so that its value tells which save came back. Spoilt saves come from
 * unplayable_files(), which makes a good save and then damages it. Picker tests go through
 * open_picker(), which leaves the answer in the shared variable picked while the test presses
 * keys. Slots and file names count from 0, while last_save_slot is one higher: a save to slot 1
 * writes 1.rsav and sets it to 2.
 */
#include "foundation/files.h"
#include "foundation/os_services.h"
#include "graphics/input/keyboard.h"
#include "graphics/screen_palette.h"
#include "graphics/widgets/fades.h"
#include "menus/saves/save_preview.h"
#include "menus/saves/saving.h"
#include "menus/saves/slot_picker.h"
#include "script/instances.h"
#include "support/disk_faults.h"
#include "support/scripts.h"
#include "world/current_map.h"
#include "world/hero_movement.h"
#include "world/main_loop.h"

#include <fmt/core.h>

#include <chrono>
#include <csignal>
#include <numeric>
#include <random>
#include <thread>

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Reload;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Lists every name in the folder, not just saves, so a check against a single name also fails when
// a draft or a file moved aside is left behind.
std::vector<std::string> save_files() {
    return find_files(save_folder, "*");
}

// The old format keeps gold as text, with its digits starting at word 9: "100" is loaded as the
// number 100.
OldSlotWords old_slot_with_gold(std::string_view digits) {
    OldSlotWords words = plain_old_slot();
    put_old_text(words, 9, digits);
    return words;
}

// Files that a slot may hold in place of a game that can be played. Leaves the slot empty.
std::vector<std::pair<std::string, std::string>> unplayable_files(int slot) {
    // Starts each time from a fresh playable save, so that one change is the only thing wrong with
    // the result. The bytes must be read before the slot is erased.
    const auto tampered = [slot](const std::function<void(const SlotDocument&)>& change) {
        savegame(slot);
        const SlotDocument saved(slot);
        change(saved);
        saved.write();
        std::string content = file_content(save_slot_file(slot));
        erase_save_slot(slot);
        return content;
    };
    // Cannot go through tampered(): write_damaged() patches a byte in the file itself, and the
    // write() at the end of tampered() would replace it with the undamaged document in memory.
    const auto damaged = [slot](std::string_view path) {
        savegame(slot);
        SlotDocument(slot).write_damaged(path);
        std::string content = file_content(save_slot_file(slot));
        erase_save_slot(slot);
        return content;
    };
    // Written back without a change, as the source of the two shortened entries below.
    const std::string whole = tampered([](auto&) {});
    return {
        {"empty", ""},
        {"no document", "Dear diary"},
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"short string table", whole.substr(0, whole.size() - 1)},
        {"damaged party", damaged("/party/slot[0]")},
        {"other root", tampered([](auto& saved) { RenameNode(saved.root(), "slice"); })},
        {"no version", tampered([](auto& saved) { saved.remove("/ver"); })},
        {"unknown map", tampered([](auto& saved) { saved.set("/state/current_map", 2); })},
        {"negative map", tampered([](auto& saved) { saved.set("/state/current_map", -1); })},
        {"unknown heroes", tampered([](auto& saved) { saved.set("/party/slot[0]/id", 3); })},
        {"no party", tampered([](auto& saved) { saved.remove("/party"); })},
    };
}

// Marks both ends of the document with the number.
void save_numbered(int number) {
    // All three get the same number, so a load that finds them unequal has read a mixture of two
    // saves.
    gold = number;
    global_vars.back() = number;
    hero_exp.back().gathered = number;
    savegame(0);
}

// What the picker has returned, once it has.
std::optional<int> picked;

// Clears the last answer first, so that picked stays empty until pick_save_slot() returns. The
// mode is captured by value because the picker may still be running after this function has ended.
void open_picker(Play& game, PickerMode mode) {
    picked.reset();
    game.start([mode] { picked = pick_save_slot(mode); });
}

} // namespace

// The old file, the save folder and the game's own path are each spelt differently. The folder
// exists beforehand, so the save to slot 1 must find it despite its capitals, and slot 0 counts as
// used only if QUEST.SAV is found too.
TEST(SaveFolder, LiesBesideTheGameHoweverItsNameIsSpelt) {
    write_game(game_for_saving(), scratch_path("quest.rpgdir"));
    put_file("QUEST.SAV", old_slot_bytes(plain_old_slot()));
    put_file("Quest.Saves/keep", "");
    const Play game("quest.rpgdir/./");
    ASSERT_TRUE(savegame(1));
    EXPECT_NE(file_content("Quest.Saves/1.rsav"), "");
    EXPECT_TRUE(save_slot_used(0));
}

TEST(SaveFolder, FallsBackToTheSettingsFolderWhenItCannotBeMade) {
    // A plain file already has the folder's name, so the folder cannot be created there.
    put_file("game.saves", "a file in the way");
    const Play game(game_for_saving());
    ASSERT_TRUE(savegame(0));
    EXPECT_NE(file_content("appdata/VELDTARN/game/saves/0.rsav"), "");
}

TEST(SaveFolder, OfAReadOnlyGameLiesInTheSettingsFolder) {
    makedir("disc");
    const std::string path = write_game(game_for_saving(), scratch_path("disc/game.rpg"));
    makedir("log");
    // The game below may run as another user, who must still be able to write to these folders.
    for (const char* folder : {"", "appdata", "temp", "log"})
        chmod(scratch_path(folder).c_str(), 0777);
    chmod("disc", 0555);
    constexpr int nobody = 65534;
    // Permission bits do not stop root, so a test run by root would write to the read-only folder
    // all the same. It therefore takes on an unprivileged user id while the game runs.
    const bool is_root = geteuid() == 0;
    ASSERT_TRUE(!is_root || seteuid(nobody) == 0);
    {
        // The log of a read-only game would go beside the program, which the test must leave alone.
        const Play game(path, {.arguments = {"-log", scratch_path("log")}});
        EXPECT_TRUE(savegame(0));
    }
    // Comes after the block, so that the game has also closed as the unprivileged user. The folder
    // then becomes writable again, without which an ordinary user could not delete what is in it.
    ASSERT_TRUE(!is_root || seteuid(0) == 0);
    chmod(scratch_path("disc").c_str(), 0755);
    EXPECT_NE(file_content(scratch_path("appdata/VELDTARN/game/saves/0.rsav")), "");
}

// VELDTARN_KILLS=1000 makes this a long run.
TEST(Saving, KilledAtAnyMomentLeavesTheOldGameOrTheNew) {
    const std::string setting = environment_value("VELDTARN_KILLS");
    const int kills = setting.empty() ? 40 : std::stoi(setting);
    const Play game(game_for_saving());
    fill_game_state();
    save_numbered(0);
    // The first save creates the file, so the timed one replaces an existing file, as the saves of
    // the forked process do.
    const auto start = std::chrono::steady_clock::now();
    save_numbered(0);
    const auto one_save = std::chrono::steady_clock::now() - start;

    // Shared memory, so that the number a child wrote last outlives its being killed. It is
    // volatile because another process changes it. A new mapping holds 0, which matches the save
    // numbered 0 above.
    volatile int& finished = *static_cast<int*>(
        mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    std::mt19937 random;
    int drafts_left = 0;
    for (int round = 0; round < kills; ++round) {
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        // Only the child enters this loop, and it leaves only by being killed. It records a number
        // after that save has returned, so the file can be one ahead of finished but not behind
        // it.
        for (int number = finished + 1; saver == 0; ++number) {
            save_numbered(number);
            finished = number;
        }
        // The kill falls anywhere from before the first save to about the third.
        std::this_thread::sleep_for(one_save * std::uniform_real_distribution(0.0, 3.0)(random));
        kill(saver, SIGKILL);
        // Waits until the child is gone, so that nothing writes to the folder while the slot is
        // examined.
        waitpid(saver, nullptr, 0);
        drafts_left += size_of(find_files(save_folder, "0.rsav.*.tmp"));

        const std::optional<SavedGame> saved = read_saved_game(0);
        ASSERT_TRUE(saved) << "after kill " << round;
        loadgame(*saved);
        // If finished is 7 and the kill comes during save 8, the slot holds 7 when the file was
        // not yet replaced and 8 when it was. Any other difference means a lost or foreign save.
        ASSERT_THAT(gold - finished, testing::AnyOf(0, 1));
        ASSERT_TRUE(global_vars.back() == gold && hero_exp.back().gathered == gold);
        // Moves on to the number found in the slot. Otherwise, after finding 8 with finished at 7,
        // the next child would save 8 again, and the old and the new game could not be told apart.
        finished = gold;
    }
    if (!setting.empty())
        std::printf("%d kills, %d saves, %d with a draft left behind\n", kills, gold, drafts_left);
    // One save that runs to its end must also clear away the drafts that killed ones left.
    ASSERT_TRUE(savegame(0));
    EXPECT_THAT(save_files(), ElementsAre("0.rsav"));
}

TEST(Saving, OverASlotThatIsStillBeingReadLeavesTheReaderItsOwnGame) {
    const Play game(game_for_saving());
    fill_game_state();
    save_numbered(1);
    // Read but not yet applied to the game. The slot's file is then replaced twice, by a whole
    // save and by an export of global 0, before this copy is loaded.
    const std::optional<SavedGame> held = read_saved_game(0);
    ASSERT_TRUE(held);
    save_numbered(2);
    global_vars[0] = 5;
    ASSERT_TRUE(saveglobalvars(0, 0, 0));

    loadgame(*held);
    EXPECT_TRUE(gold == 1 && global_vars.back() == 1 && hero_exp.back().gathered == 1);
    // save_numbered() does not touch global 0, so the first save has the value from
    // fill_game_state(), and 5 belongs only to the later export.
    EXPECT_EQ(global_vars[0], wrapping_mul(1, 1'000'003));
    loadgame(read_saved_game(0).value());
    EXPECT_TRUE(gold == 2 && global_vars.back() == 2 && hero_exp.back().gathered == 2);
    EXPECT_EQ(global_vars[0], 5);
    EXPECT_THAT(save_files(), ElementsAre("0.rsav"));
}

TEST(Saving, ThatFailsKeepsTheOldFileAndSaysSo) {
    Play game(game_for_saving());
    fill_game_state();
    ASSERT_TRUE(savegame(0));
    const std::string good = file_content(save_slot_file(0));
    gold = 5;

    // Expects a save to slot 0 to fail with a message, which a key dismisses, and the slot to keep
    // its content. Here saved starts as true, so that only a false returned by savegame() passes.
    const auto expect_refusal = [&](const std::string& kept) {
        bool saved = true;
        game.start([&] { saved = savegame(0); });
        EXPECT_TRUE(game.shows("could not be saved")) << game.text();
        game.press(Key::a);
        EXPECT_TRUE(game.finish(5) && !saved);
        EXPECT_TRUE(file_content(save_slot_file(0)) == kept);
        EXPECT_THAT(save_files(), ElementsAre("0.rsav"));
    };
    // A slot that cannot be read must survive a failed save as well, in its place and not moved
    // aside.
    for (const std::string& kept : {std::string("damaged"), good}) {
        put_file(save_slot_file(0), kept);
        // The limits run from no room at all to one byte less than the good file, so writing
        // breaks off at the start, early, halfway and at the very end. Each limit lasts for one
        // pass of the loop.
        for (const std::size_t room : {std::size_t{0}, std::size_t{20}, good.size() / 2, good.size() - 1}) {
            const FileSizeLimit full_disk(room);
            expect_refusal(kept);
            EXPECT_FALSE(saveglobalvars(0, 0, 10));
            EXPECT_TRUE(file_content(save_slot_file(0)) == kept);
        }
    }

    // The game has no map 2, so this save is refused for its content although the disk has room
    // again. The slot still holds the good file from the last pass.
    current_map = 2;
    expect_refusal(good);
    EXPECT_THAT(logged(), HasSubstr("saved to " + scratch_path("game.saves/0.rsav")));
}

TEST(Saving, ThatFailsIsSeenEvenWhileTheScreenIsFadedOut) {
    Play game(game_for_saving());
    // Removed after the game has started, so that the save fails.
    kill_folder(save_folder);
    game.start([] {
        screen_fadeout();
        savegame(0);
    });
    game.tick();
    // The message needs the normal palette to be visible. Once it is dismissed, the screen must go
    // back to being faded out, as the script left it.
    EXPECT_TRUE(game.shows("could not be saved") && fake_backend.palette == master_palette);
    game.press(Key::a);
    game.tick(2);
    EXPECT_TRUE(fake_backend.palette == MasterPalette{});
}

TEST(QuickSave, ComesBackOnItsKeyAndIsHarmlessWhenMissing) {
    Play game(game_for_saving());
    gold = 10;
    // Nothing has been quick-saved yet, so loading must leave the gold alone. Later the same key
    // has to undo both the walk and the change of gold.
    game.press(Key::f3);
    EXPECT_EQ(gold, 10);
    game.press(Key::f2);
    game.walk(Key::right);
    gold = 20;
    game.press(Key::f3);
    EXPECT_EQ(gold, 10);
    EXPECT_EQ(leader_tile(), (MapPoint{1, 1}));
}

TEST(UnplayableSaves, NeitherReplaceTheRunningGameNorGetLost) {
    Play game(game_for_saving());
    int kept = 0;
    for (const auto& [name, content] : unplayable_files(quick_save_slot)) {
        SCOPED_TRACE(name);
        put_file(save_slot_file(quick_save_slot), content);
        gold = 77;
        // Tries both ways of loading, by key and by slot. Gold of 77 and a hero still in the party
        // show that neither got partway into replacing the running game.
        game.press(Key::f3);
        load_slot(game, quick_save_slot);
        EXPECT_TRUE(gold == 77 && slot_has_hero(0));
        EXPECT_FALSE(get_save_slot_preview(quick_save_slot).valid);

        // Saving over an unreadable file succeeds, but first moves that file aside under the next
        // free number, so earlier ones are not overwritten.
        game.press(Key::f2);
        EXPECT_TRUE(save_slot_loadable(quick_save_slot));
        const std::string aside = "game.saves/32.rsav.unreadable" + std::to_string(++kept);
        EXPECT_TRUE(file_exists(aside) && file_content(aside) == content);
    }
    // The slot now holds a good game, which is replaced without being kept. With 11 unplayable
    // files, the folder ends with 11 kept ones and the slot itself, 12 in all.
    game.press(Key::f2);
    EXPECT_EQ(size_of(save_files()), kept + 1);
}

// Network and FUSE file systems may refuse a rename that refuses to replace. An unreadable slot is then moved
// aside through a second name; where the file system cannot make one either, the slot stays whole in its
// place, and the game is not saved over it.
TEST(UnplayableSaves, AreMovedAsideWithoutARenameThatRefusesToReplaceOrElseStayInPlace) {
    Play game(game_for_saving());
    const DiskFault no_refusing_rename({.call = FileCall::rename_noreplace, .error = EINVAL});
    const std::string slot = save_slot_file(quick_save_slot);
    const std::string unreadable = "Dear diary";
    put_file(slot, unreadable);
    game.press(Key::f2);
    EXPECT_TRUE(save_slot_loadable(quick_save_slot));
    EXPECT_EQ(file_content(slot + ".unreadable1"), unreadable);
    EXPECT_THAT(save_files(), ElementsAre("32.rsav", "32.rsav.unreadable1"));

    put_file(slot, unreadable);
    // The first fault is still in force, so now both ways of moving the file aside are closed and
    // the save has to fail.
    const DiskFault no_links({.call = FileCall::link, .error = EPERM});
    bool saved = true;
    game.start([&] { saved = savegame(quick_save_slot); });
    EXPECT_TRUE(game.shows("could not be saved")) << game.text();
    game.press(Key::a);
    EXPECT_TRUE(game.finish(5) && !saved);
    EXPECT_TRUE(file_content(slot) == unreadable) << "the slot has been written over";
    EXPECT_THAT(save_files(), ElementsAre("32.rsav", "32.rsav.unreadable1"));
    EXPECT_THAT(logged(), HasSubstr(fmt::format("The save {} cannot be read, and it could not be moved aside "
                                                "(Operation not permitted): it has been left as it is",
                                                slot)));
}

TEST(UnplayableSaves, CannotBePickedToLoadAndAreReplacedOnlyOnRequest) {
    Play game(game_for_saving());
    // Without a playable game in an ordinary slot, the load picker would return at once and show
    // nothing.
    ASSERT_TRUE(savegame(3));
    for (const auto& [name, content] : unplayable_files(0)) {
        SCOPED_TRACE(name);
        put_file(save_slot_file(0), content);
        open_picker(game, PickerMode::load);
        // Enter on the unplayable slot 0 does nothing, so the picker is still open for escape to
        // choose the exit.
        game.press({Key::enter, Key::escape});
        EXPECT_EQ(picked, picked_exit);

        open_picker(game, PickerMode::save);
        game.press({Key::down, Key::enter});
        EXPECT_TRUE(game.wait_for_text("Replace Old Data?", 2));
        // One escape only takes the question back; leaving the picker needs another.
        game.press(Key::escape, 2);
        EXPECT_EQ(picked, picked_no_slot);
    }
}

TEST(ExportedGlobals, ReplaceOnlyTheirRangeAndDoNotMakeAGame) {
    const Play game(game_for_saving());
    // Fills globals 9 to 12 with -1 before importing, so that a -1 in the result normally marks a
    // global that the import did not touch.
    const auto import_9_to_12 = [](int slot, int first, int last) {
        std::fill_n(&global_vars[9], 4, -1);
        loadglobalvars(slot, first, last);
        return std::vector(&global_vars[9], &global_vars[13]);
    };
    std::iota(global_vars.begin(), global_vars.end(), 0);
    ASSERT_TRUE(saveglobalvars(0, 10, 20));
    ASSERT_TRUE(savegame(1));
    EXPECT_FALSE(save_slot_used(0) || save_slot_loadable(0) || save_slot_unreadable(0));
    // Global 9 was asked for but not exported, so it becomes 0; 10 and 11 come from the file; 12
    // was not asked for and keeps its -1.
    EXPECT_THAT(import_9_to_12(0, 9, 11), ElementsAre(0, 10, 11, -1));

    global_vars[10] = 0;
    global_vars[11] = 111;
    // Slot 1 already holds a whole game in which each global equals its index. Only 10 and 11 are
    // replaced, so 9 and 12 keep their values and the game can still be loaded.
    ASSERT_TRUE(saveglobalvars(1, 10, 11));
    EXPECT_THAT(import_9_to_12(1, 0, 4095), ElementsAre(9, 0, 111, 12));
    EXPECT_TRUE(save_slot_loadable(1));
    EXPECT_THAT(import_9_to_12(2, 10, 11), ElementsAre(-1, 0, 0, -1)) << "an empty slot holds zeros";

    // With the script section gone, the export has to make a new one. Global 9 is still -1 from
    // the import before, and that is the value exported; 10 to 12 are not in the file and come
    // back as 0.
    const SlotDocument without_globals(1);
    without_globals.remove("/script");
    without_globals.write();
    ASSERT_TRUE(saveglobalvars(1, 9, 9));
    EXPECT_THAT(import_9_to_12(1, 9, 12), ElementsAre(-1, 0, 0, 0));

    // Overwrites 64 bytes from offset 300 and keeps the length. The globals can still be imported,
    // but an export is refused, since it would have to rewrite a document that cannot be read
    // whole.
    const std::string damaged = file_content(save_slot_file(1)).replace(300, 64, 64, '\xFF');
    put_file(save_slot_file(1), damaged);
    EXPECT_FALSE(saveglobalvars(1, 0, 4095));
    EXPECT_TRUE(file_content(save_slot_file(1)) == damaged);
    EXPECT_THAT(import_9_to_12(1, 9, 12), ElementsAre(-1, 0, 0, 0)) << "the damage lies outside the globals";
}

TEST(SaveSlots, UseTheOldFileWhereNoDocumentHoldsAGameOrShiftIsHeld) {
    Play game(game_for_saving());
    const auto gold_in = [&game](int slot) {
        load_slot(game, slot);
        return gold;
    };
    OldSlotWords old = old_slot_with_gold("100");
    // This word is global 0 of the old slot, which the import with shift held reads back as 6.
    old[second_record + 5013] = 6;
    put_old_slot(0, old);
    put_old_slot(4, old);
    EXPECT_EQ(count_used_save_slots(), 1);

    // Slot 0 now has a document, but one with only globals and no game, so the preview and the
    // load still use the old slot.
    ASSERT_TRUE(saveglobalvars(0, 10, 20));
    EXPECT_TRUE(get_save_slot_preview(0).valid);
    EXPECT_EQ(gold_in(0), 100);

    gold = 200;
    global_vars[0] = 7;
    for (const int slot : {0, 1, quick_save_slot, quick_save_slot + 1})
        ASSERT_TRUE(savegame(slot));
    EXPECT_EQ(count_used_save_slots(), 3);
    EXPECT_EQ(gold_in(0), 200);

    // While shift is held, the old slot wins over the document, for whole games and for globals
    // alike. Slot 1 has no old data and so still loads its document.
    hold_key(Key::right_shift);
    game.tick();
    EXPECT_EQ(gold_in(0), 100);
    EXPECT_EQ(gold_in(1), 200) << "there is no old slot to prefer";
    loadglobalvars(0, 0, 0);
    EXPECT_EQ(global_vars[0], 6);
    loadglobalvars(1, 0, 0);
    EXPECT_EQ(global_vars[0], 7);
    release_all_keys();
    game.tick();

    // Erases only the document, so the old slot shows through again with its 100 gold.
    erase_save_slot(0);
    EXPECT_EQ(gold_in(0), 100);
}

TEST(SlotPicker, ReplacesAGameOnlyAfterYes) {
    Play game(game_for_saving());
    open_picker(game, PickerMode::save);
    game.press(Key::enter);
    EXPECT_EQ(picked, picked_no_slot) << "it starts on CANCEL";

    gmap[gmap_word::allow_save] = 1;
    game.press(Key::escape);
    ASSERT_TRUE(game.choose("Save"));
    // From CANCEL, two steps down lead to slot 1. It is empty, so the game is saved without a
    // question.
    game.press({Key::down, Key::down, Key::enter});
    EXPECT_THAT(save_files(), ElementsAre("1.rsav"));
    EXPECT_EQ(last_save_slot, 2);

    open_picker(game, PickerMode::save);
    // The picker now starts on slot 1, the last one saved. The first enter asks, the second
    // answers No, which is selected at first, the third asks again, down moves to Yes, and escape
    // still withdraws the question.
    game.press({Key::enter, Key::enter, Key::enter, Key::down, Key::escape});
    EXPECT_FALSE(picked || game.shows("Replace Old Data?"));
    game.press({Key::enter, Key::down});
    EXPECT_EQ(game.find("No").value().color, ui_colors[ui_color::menu_item]);
    game.press(Key::enter);
    EXPECT_EQ(picked, 1);
}

TEST(SlotPicker, ForLoadingOffersNewGameAndExitAndStopsTheClock) {
    Play game(game_for_saving());
    ASSERT_TRUE(savegame(quick_save_slot));
    open_picker(game, PickerMode::load);
    EXPECT_EQ(picked, picked_no_slot) << "unseen, although there is a quick-save";

    ASSERT_TRUE(savegame(3));
    // The cursor starts on slot 0, which is empty, so enter does nothing there. Up leads to New
    // Game, with Exit to its right, and up once more wraps round to the last slot, 3.
    const std::pair<std::vector<Key>, int> cases[] = {
        {{Key::escape}, picked_exit},
        {{Key::enter, Key::up, Key::enter}, picked_no_slot},
        {{Key::right, Key::up, Key::right, Key::a, Key::enter}, picked_exit},
        {{Key::up, Key::right, Key::left, Key::enter}, picked_no_slot},
        {{Key::up, Key::right, Key::up, Key::enter}, 3},
    };
    for (const auto& [keys, result] : cases) {
        open_picker(game, PickerMode::load);
        const int seconds = gen[gen_word::play_seconds];
        game.tick(40);
        EXPECT_EQ(gen[gen_word::play_seconds], seconds);
        for (const Key key : keys)
            game.press(key);
        EXPECT_EQ(picked, result);
    }
}

TEST(SlotPicker, ComesIntoViewWhenAScriptOpensItBeforeTheMapHasFadedIn) {
    GameDef def = game_for_saving();
    {
        // This first game only leaves a save behind, so that loadmenu has something to show.
        const Play game(def);
        ASSERT_TRUE(savegame(0));
    }
    for (const Expr& picking : {cmd("savemenu", 0), cmd("loadmenu", 0)}) {
        GameDef opening = def;
        // The script sets global 0 after the picker command, so a 1 there proves that the script
        // went on once the picker closed.
        opening.gen[gen_word::new_game_script] = add_script(opening, {.body = {picking, set(global(0), 1)}});
        Play game(opening);
        game.tick(2);
        EXPECT_EQ(fake_backend.palette, master_palette) << picking.id;
        EXPECT_TRUE(game.shows("Meadow")) << game.text();
        game.press(Key::escape);
        game.tick();
        EXPECT_EQ(global_vars[0], 1) << picking.id;
        EXPECT_EQ(fade_in_pending, 0);
    }
}

TEST(SlotPicker, AtTheStartShowsTheSavesAndResumesTheChosenOne) {
    GameDef def = game_for_saving();
    set_preference(def, Preference::skip_load_menu, false);
    {
        const Play game(def);
        fill_game_state();
        party_slots[0] = 0;
        current_map = 1;
        gen[gen_word::play_hours] = 2;
        gold = 321;
        ASSERT_TRUE(savegame(2));
    }
    Play game(def);
    EXPECT_TRUE(faded_in);
    for (const char* text : {"New Game", "Exit", "ro 1", "Level 26", "2 hours", "Caves"})
        EXPECT_TRUE(game.shows(text)) << game.text();
    // Rows are 44 pixels apart, so the text of slot 2 stands at 52 + 88 + 1 = 141.
    EXPECT_EQ(game.find("Caves").value().y, 52 + 2 * 44 + 1);
    EXPECT_THAT(logged(), testing::Not(HasSubstr("null frame"))) << "the empty party slots are left blank";
    game.press({Key::down, Key::down, Key::enter});
    game.tick(2);
    EXPECT_TRUE(gold == 321 && current_map == 1 && last_save_slot == 3);
}
