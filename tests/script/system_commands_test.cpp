// The commands for sound, the palette, timers, input, clocks and global variables.
#include "command_cases.h"
#include "foundation/clock.h"
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "graphics/audio/audio.h"
#include "graphics/input/mouse.h"
#include "graphics/screen_palette.h"
#include "menus/saves/save_files.h"
#include "menus/saves/save_slots.h"
#include "script/instances.h"
#include "script/plot_strings.h"
#include "script/timers.h"
#include "support/tone.h"
#include "support/virtual_clock.h"
#include "world/main_loop.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::Le;
using testing::Optional;

namespace {

// Passed to settimer for each setting that should stay as it is.
constexpr int keep = -1;

GameDef game_with_sounds() {
    GameDef def = starter_game({"@"});
    // The eleven sounds are numbered 0 to 10, so 11 is the first number that cannot be played.
    def.sounds.assign(11, {.name = "Beep", .extension = ".wav", .content = square_wave_wav(500)});
    return def;
}

TEST(SoundCommands, PlayEffectsAndMusic) {
    Play game(game_with_sounds(), {.audio = true});
    // The sound commands report success as -1, whereas soundisplaying answers 1. The volume is
    // limited to 0 to 255.
    ExpectResults{game}({
        {cmd("soundisplaying", 3)},
        {cmd("playsound", 3, 1, 0), -1},
        {cmd("playsound", 3, 1, 1), -1},
        {cmd("soundisplaying", 3), 1},
        {cmd("pausesound", 3), -1},
        {cmd("stopsound", 3), -1},
        {cmd("soundisplaying", 3)},
        {cmd("playsound", 11, 0, 0)},
        {cmd("stopsound", -1)},

        {cmd("playsong", 4) + cmd("currentsong"), 4},
        {cmd("stopsong") + cmd("currentsong"), -1},
        {cmd("setmusicvolume", 999) + cmd("getmusicvolume"), 255},
        {cmd("setmusicvolume", -5) + cmd("getmusicvolume"), 0},
    });
}

TEST(SoundCommands, PlaySlotsOnceOneIsFilledUntilTheNextGame) {
    {
        // The enclosing block destroys this game before the next one is created. Both the slots
        // and the timer count of 3 outlast resetgame, but not the end of the game.
        Play game(game_with_sounds(), {.audio = true});
        // Slot 8 is refused and the count stays 0; filling slot 2 brings it to 8. From then on
        // number 2 plays sound 10, the empty slot 3 plays nothing, and 12 reaches sound 0.
        // Emptying slot 2 does not silence sound 10, as the check after these rows shows.
        ExpectResults{game}({
            {cmd("remapsound", 8, 1) + cmd("soundslots")},
            {cmd("remapsound", 2, 10) + cmd("soundslots"), 8},
            {cmd("playsound", 2, 1, 0), -1},
            {cmd("playsound", 12, 1, 0), -1},
            {cmd("playsound", 3, 1, 0)},
            {cmd("stopsound", 2), -1},
            {cmd("soundisplaying", 2), 1},
            {cmd("unremapsound", 2) + cmd("soundisplaying", 2)},
            {cmd("resizetimers", 3)},
        });
        EXPECT_TRUE(effect_isplaying(10));
        EXPECT_TRUE(effect_isplaying(0));

        run_script(game, {cmd("resetgame")});
        game.tick(5);
        ExpectResults{game}({{cmd("soundslots"), 8}});
        EXPECT_EQ(script_timers.size(), 3);
    }
    Play next_game(game_with_sounds());
    ExpectResults{next_game}({{cmd("soundslots")}});
    EXPECT_EQ(script_timers.size(), default_timer_count);
}

TEST(PaletteCommands, ReadAndWriteColors) {
    constexpr int red = 0, green = 1, blue = 2;
    Play game(starter_game({"@"}));
    // Packed colors have 0xFF on top, which makes them negative as script integers, hence
    // wrap_to_int32. readcolor divides by 4: 10 gives 2.5 and so 2, 14 gives 3.5 and so 4.
    // writecolor limits its value to 63 and stores 4 * v + 3, but 0 for 0: 99 becomes 255 and 1
    // becomes 7. The range 10 to 5 is empty, so that tweak changes nothing; the next one adds 4 *
    // 3 = 12 to green and takes 8 from blue, which stops at 0.
    ExpectResults{game}({
        {cmd("rgb", 300, 1, -1), wrap_to_int32(0xFFFF0100)},
        {cmd("extractcolor", 0x7F102030, red), 0x10},
        {cmd("extractcolor", 0x7F102030, blue), 0x30},
        {cmd("extractcolor", 0x7F102030, 3)},
        {cmd("setcolor", 9, 0x0A0E20) + cmd("getcolor", 9), wrap_to_int32(0xFF0A0E20)},
        {cmd("readcolor", 9, red), 2}, // Halves go to the even neighbour.
        {cmd("readcolor", 9, green), 4},
        {cmd("writecolor", 9, red, 99) + cmd("readcolor", 9, red), 64},
        {cmd("writecolor", 9, green, 0) + cmd("writecolor", 9, blue, 1)},
        {cmd("getcolor", 9), wrap_to_int32(0xFFFF0007)},
        {cmd("tweakpalette", 1, 1, 1, 10, 5) + cmd("getcolor", 9), wrap_to_int32(0xFFFF0007)},
        {cmd("tweakpalette", 1, 3, -2, -7, 9) + cmd("getcolor", 9), wrap_to_int32(0xFFFF0C00)},
        {cmd("setcolor", 255, 0x010004) + cmd("greyscalepalette", 255, 999)},
        {cmd("getcolor", 255), wrap_to_int32(0xFF020202)},
        {cmd("getcolor", 256)},
    });
}

TEST(PaletteCommands, ShowOnlyAfterAnUpdateOrAFade) {
    GameDef def = starter_game({"@"});
    add(def.color_schemes, def.color_schemes[0]);
    def.color_schemes[1].palette[7] = rgb(1, 2, 3);
    def.color_schemes[1].ui_colors[ui_color::text] = 99;
    Play game(def);
    // The mask drops the top byte, so that red, green and blue alone are compared.
    const auto shown = [] { return pack_color(fake_backend.palette[7]) & 0xFFFFFF; };
    const auto usual = shown();

    // Loading switches the interface colors at once, while the screen keeps its palette until
    // updatepalette. Asking for 2 changes nothing: the 99 and the color shown later still come
    // from scheme 1.
    run_script(game, {cmd("loadpalette", 1), cmd("loadpalette", 2)});
    EXPECT_EQ(shown(), usual);
    EXPECT_EQ(ui_colors[ui_color::text], 99);
    run_script(game, {cmd("updatepalette")});
    EXPECT_EQ(shown(), 0x010203);
    // The fade takes levels up to 63, scaled as for writecolor: 63, 0 and 1 become 0xFF, 0x00 and
    // 0x07.
    run_script(game, {cmd("fadescreenout", 63, 0, 1)});
    EXPECT_EQ(shown(), 0xFF0007);
    run_script(game, {cmd("resetpalette"), cmd("fadescreenin")});
    EXPECT_EQ(shown(), usual);
    EXPECT_EQ(ui_colors, def.color_schemes[0].ui_colors);
}

TEST(TimerCommands, ChangeOnlyTheSettingsGiven) {
    Play game(starter_game({"@"}));
    const auto settings = [](const ScriptTimer& timer) {
        return std::vector{timer.count, timer.speed, timer.trigger, timer.string_plus_one, timer.flags};
    };
    // Timers are suspended so that the count stays at 70 while the settings are compared. A speed
    // that was not set before becomes 18.
    run_script(game, {cmd("suspendtimers"), cmd("settimer", 2, 70, keep, 5, keep, keep)});
    EXPECT_THAT(settings(script_timers[2]), ElementsAre(70, 18, 5, 0, 0));
    // String 6 is stored as 7, and its text is written even though timers are suspended: 70
    // seconds read as 1: 10.
    run_script(game, {cmd("settimer", 2, keep, 4, keep, 6, 1)});
    EXPECT_THAT(settings(script_timers[2]), ElementsAre(70, 4, 5, 7, 1));
    EXPECT_EQ(plotstrings[6].text, " 1: 10");

    script_timers[2].trigger = timer_trigger::nothing;
    // A count of 0 at speed 4 expires after (0 + 1) * 4 = 4 ticks, within the wait of 5. Count -1
    // and speed -(4 + 1) = -5 mark the timer as expired.
    run_script(game, {cmd("settimer", 2, 0, keep, keep, keep, keep), cmd("resumetimers"), cmd("wait", 5)});
    EXPECT_THAT(settings(script_timers[2]), ElementsAre(-1, -5, -1, 7, 1));
    // A new count alone revives the expired timer, turning its speed from -5 back into 4.
    run_script(game, {cmd("settimer", 2, 9, keep, keep, keep, keep)});
    EXPECT_THAT(settings(script_timers[2]), ElementsAre(9, 4, -1, 7, 1));
    // At speed 4, nine ticks would lower the count twice, so the 9 shows that the timer stood
    // still and kept its count.
    EXPECT_EQ(run_script(game, {cmd("stoptimer", 2), cmd("wait", 9), cmd("readtimer", 2)}).value, 9);
}

TEST(TimerCommands, ChangeTheNumberOfTimers) {
    Play game(starter_game({"@"}));
    // Speed 0 keeps the count at 8 while the other rows run. Shrinking the table to one timer
    // preserves timer 0, and after shrinking it to none timer 0 reads as 0.
    ExpectResults{game}({
        {cmd("settimer", 0, 8, 0, keep, keep, keep)},
        {cmd("readtimer", 16), 0, "(4): readtimer: invalid timer ID 16"},
        {cmd("resizetimers", 20) + cmd("readtimer", 19)},
        {cmd("resizetimers", 1) + cmd("readtimer", 0), 8},
        {cmd("resizetimers", 0) + cmd("readtimer", 0), 0},
        {cmd("resizetimers", 100'001), 0, "(5): cmd470: invalid number of timers 100001"},
    });
}

TEST(InputCommands, ReadBothKeysOfAPair) {
    Play game(starter_game({"@"}));
    set_suspended(Suspend::player, true);
    const std::pair<Key, Key> pairs[] = {
        {Key::home, Key::keypad_7},      {Key::up, Key::keypad_8},         {Key::del, Key::keypad_period},
        {Key::enter, Key::keypad_enter}, {Key::slash, Key::keypad_divide}, {Key::num_lock, Key::pause},
    };
    for (const auto& [first, second] : pairs) {
        // Each pair is tried in both directions, so that either key must stand in for the other.
        for (const auto& [down, asked] : {std::pair(first, second), std::pair(second, first)}) {
            SCOPED_TRACE(scancode(down));
            set_rule(Rule::no_keypad_pairing, false);
            hold_key(down);
            // The first query yields 3 for a fresh press, the second 1 for a key that is still
            // held.
            ExpectResults{game}({{cmd("keyval", asked), 3}, {cmd("keyval", asked), 1}});
            set_rule(Rule::no_keypad_pairing, true);
            ExpectResults{game}({{cmd("keyispressed", asked)}, {cmd("keyispressed", down), 1}});
            // The release needs a tick to be noticed; otherwise the next key might not count as
            // freshly pressed.
            release_all_keys();
            game.tick();
        }
    }
    set_rule(Rule::no_keypad_pairing, false);
    hold_key(Key::keypad_minus);
    ExpectResults{game}({
        {cmd("keyval", scancode(Key::keypad_minus) + keypad_offset)},
        {cmd("keyval", 127), 0, "(4): invalid scancode keyval(127)"},
    });
}

TEST(InputCommands, ReadJoysticks) {
    constexpr int left = 144, right = 145, up = 146, down = 147;
    Play game(starter_game({"@"}));
    // Bit 1 of the buttons is set and bit 0 is clear. joystickbutton counts from 1, so 2 is down
    // and 1 is not, while keyispressed finds the same bit under 128 + 1 = 129. An x of -50 is
    // enough to count as left, but a y of 49 does not yet count as down.
    fake_backend.joysticks[7] = {.buttons = 0x8002, .x = -50, .y = 49};
    ExpectResults{game}({
        {cmd("keyispressed", left, 7), 1},
        {cmd("keyispressed", right, 7) + cmd("keyispressed", up, 7) + cmd("keyispressed", down, 7)},
        {cmd("keyispressed", 129, 99), 1},
        {cmd("keyispressed", 129, 0)},
        {cmd("keyispressed", 161, 7)},
        {cmd("joystickbutton", 1, 7)},
        {cmd("joystickbutton", 2, 7), 1},
        {cmd("joystickbutton", 99, 7), 1},
        {cmd("joystickaxis", 0, 5, 7), -2},
        {cmd("joystickaxis", 9, 200, 7), 98},
        {cmd("joystickaxis", 0, 100, 3)},
    });
}

TEST(InputCommands, ReadMoveAndConfineTheMouse) {
    Play game(starter_game({"@"}));
    ExpectResults{game}({{cmd("initmouse"), 1}});
    EXPECT_TRUE(mouse_clicks_trigger);

    move_mouse(12, 34);
    hold_mouse_button(mouse_button::right);
    // A click is reported once, while mousebutton stays 1 as long as the button is held. Numbers
    // 33 and -31 equal 1 modulo 32 and must still not be taken for the held button 1.
    ExpectResults{game}({
        {cmd("mouseclick", 1), 1},
        {cmd("mouseclick", 1)},
        {cmd("mousebutton", 1), 1},
        {cmd("mousebutton", 0) + cmd("mousebutton", 33) + cmd("mousebutton", -31)},
        {cmd("mousepixely"), 34},
        {cmd("putmouse", 999, 5) + cmd("mousepixelx"), 319},
        {cmd("mouseregion", 50, 20, -1, 999) + cmd("mousepixelx"), 50},
    });
    // A maximum below the minimum is raised to it, so 50 and 20 become 50 and 50; -1 and 999 are
    // cut to the rows 0 to 199.
    EXPECT_THAT(fake_backend.pointer_bounds, Optional(ElementsAre(50, 50, 0, 199)));
    run_script(game, {cmd("mouseregion", -1, -1, -1, -1)});
    EXPECT_FALSE(fake_backend.pointer_bounds);
}

TEST(ClockCommands, ReadTheClocksAndRepeatChance) {
    Play game(starter_game({"@"}));
    // Pushes the clock past the largest 32-bit integer, so that milliseconds wraps round to a
    // negative number. Differences still come out right.
    advance_virtual_clock(int32_max);
    game.tick(2);
    const int start = evaluate(game, cmd("milliseconds"));
    EXPECT_LT(start, 0);
    EXPECT_THAT(evaluate(game, cmd("milliseconds")) - start, AllOf(Ge(54), Le(57)));

    // The year is read before and after the command, so that a change of year during the test
    // cannot make it fail.
    const int year_before = local_time().year;
    const int year = evaluate(game, cmd("systemyear"));
    EXPECT_THAT(year, AllOf(Ge(year_before), Le(local_time().year)));

    gen[gen_word::play_days] = 1;
    gen[gen_word::play_hours] = 2;
    gen[gen_word::play_minutes] = 3;
    ExpectResults{game}({{cmd("daysofplay") * 100 + cmd("hoursofplay") * 10 + cmd("minutesofplay"), 123}});

    const auto roll = [&](int seed) {
        // seedrandom yields 0 and is evaluated first, so the sum is the first number drawn after
        // seeding. The wide range makes a chance match between different seeds very unlikely.
        return evaluate(game, cmd("seedrandom", seed) + random_between(0, 1 << 30));
    };
    EXPECT_EQ(roll(5), roll(5));
    EXPECT_NE(roll(5), roll(6));
    // Seed 0 does not repeat: two runs with it must differ.
    EXPECT_NE(roll(0), roll(0));
}

TEST(GlobalCommands, ReadAndWriteWithinBounds) {
    Play game(starter_game({"@"}));
    // A write to general value 361 is ignored without an error, whereas globals outside 0 to 4095
    // are reported.
    ExpectResults{game}({
        {cmd("writegeneral", 360, 70'000) + cmd("readgeneral", 360), 70'000},
        {cmd("writegeneral", 361, 1) + cmd("readgeneral", 361)},
        {cmd("writeglobal", 4095, -3) + global(4095), -3},
        {cmd("readglobal", 4095), -3},
        {cmd("readglobal", 4096), 0, "(5): readglobal: Cannot read global 4096. Out of range"},
        {cmd("writeglobal", -1, 0), 0, "(5): writeglobal: Cannot write global -1. Out of range"},
    });
}

TEST(GlobalCommands, CarryGlobalsThroughSaveSlots) {
    Play game(starter_game({"@"}));
    const Expr both = global(7) * 10 + global(8);
    // Slot 32 receives the values 1 and 2, while slot 33 and the reversed range 8 to 7 must leave
    // no file behind. The globals then change to 3, 4 and 5, so that every import can be told from
    // what was there before.
    run_script(game, {set(global(7), 1), set(global(8), 2), cmd("exportglobals", 32, 7, 8),
                      cmd("exportglobals", 33, 7, 8), cmd("exportglobals", 1, 8, 7), set(global(7), 3),
                      set(global(8), 4), set(global(9), 5)});
    EXPECT_FALSE(file_exists(save_slot_file(quick_save_slot)));
    EXPECT_FALSE(file_exists(save_slot_file(0)));
    // With -1 as its last argument, importglobals returns the saved value 1 without storing it,
    // since both still gives 34 afterwards. Importing 8 to 8 replaces just the second digit,
    // giving 32. With -1 twice all globals are loaded, and global 9, which was not exported, falls
    // from 5 to 0.
    ExpectResults{game}({
        {cmd("saveslotused", 32)}, // Globals alone are no saved game.
        {cmd("importglobals", 32, 7, -1), 1},
        {cmd("importglobals", 32, 7, 4096) + both, 34},
        {cmd("importglobals", 32, 8, 8) + both, 32},
        {global(9), 5},
        {cmd("importglobals", 32, -1, -1) + both, 12},
        {global(9), 0},
        {cmd("saveinslot", 32) + cmd("saveslotused", 32), 1},
        {cmd("deletesave", 32) + cmd("saveslotused", 32)},
    });
}

} // namespace
