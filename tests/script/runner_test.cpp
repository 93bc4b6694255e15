/*
 * Runs small games on maps drawn as text and checks when scripts act, not just what they compute.
 * Each test builds a game from a starter map, runs scripts or ticks in it, and then compares frame
 * counts, globals, timers or slice handles with exact expectations. A small counting script
 * records in two globals how often it was started and with which argument, so a test can tell that
 * a timer or key started it once, or not at all.
 */
#include "game_builder/starter_game.h"
#include "game_builder/text_maps.h"
#include "graphics/slices/game_slices.h"
#include "graphics/slices/text_slice.h"
#include "script/errors.h"
#include "script/instance_stack.h"
#include "script/plot_strings.h"
#include "script/slice_handles.h"
#include "script/timers.h"
#include "support/scratch.h"
#include "support/scripts.h"
#include "world/current_map.h"
#include "world/game_lifecycle.h"
#include "world/hero_movement.h"
#include "world/text_box.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr Variable expiries = global(1), last_timer = global(2);

int counting_script() {
    return install_script({.arguments = 1, .body = {increment(expiries), set(last_timer, local(0))}});
}

TEST(Waits, ResumeInTheTickThatReleasesThem) {
    Play game(starter_game({"@..a"}));
    const Expr walk_npc = cmd("walknpc", 0, Direction::down, 1);
    // A wait of n ticks takes n + 1 frames, because the script goes on within the tick that
    // releases it. The loop evaluates its condition for 0, 1 and 2, so it waits three times for 2
    // ticks and needs 6 + 1 = 7 frames; a tick lost at each wait would give more.
    const std::pair<Block, int> cases[] = {
        {{cmd("wait", 0)}, 1},
        {{cmd("wait", 1)}, 2},
        {{while_(cmd("wait", 2) * 0 + local(0) < 2, {increment(local(0))})}, 7},
        {{cmd("walkhero", 0, Direction::right, 1), cmd("waitforhero", 0)}, 6},
        {{cmd("walkhero", 0, Direction::left, 1), cmd("waitforall")}, 6},
        {{cmd("alternpc", 0, 3, 4), walk_npc, cmd("waitfornpc", 0)}, 6},
        {{cmd("suspendnpcs"), walk_npc, cmd("waitforall"), cmd("resumenpcs")}, 6},
        {{walk_npc, cmd("waitforall")}, 2},
    };
    for (int index = 0; const auto& [statements, frames] : cases)
        EXPECT_EQ(run_script(game, statements).frames, frames) << "case " << index++;
}

TEST(Waits, ForKeysYieldTheScancodeAndKeepTheOnKeyScriptAway) {
    Play game(starter_game({"@"}));
    gmap[gmap_word::on_key_script] = counting_script();
    start_script(game, {cmd("waitforkey", 4), cmd("waitforkey", 99)});
    // Three keys meet two waits. The script's value is that of its last statement, so it was enter
    // that released the second wait.
    game.press({Key::q, Key::space, Key::enter});
    EXPECT_EQ(finish_script(game, 0).value, scancode(Key::enter));
    EXPECT_EQ(global_vars[expiries.id], 0);
}

TEST(WorldActions, FollowTheScriptsTurnInAFixedOrder) {
    GameDef def = starter_game({"@.0a"});
    link_doors_both_ways(def, {0, 0}, {add_map(def, {".0"}), 0});
    def.maps[0].npc_types[0].script = add_script(def, {.body = {cmd("wait", 3), set(global(1), 7)}});
    const int box = add(def.text_boxes, text_box_saying("Mind the step."));
    Play game(def);

    // The 7 is set after the NPC script's own wait, so that script has ended before its caller
    // reads the global.
    const ScriptRun used = run_script(game, {cmd("usenpc", 0), global(1)});
    EXPECT_EQ(std::pair(used.value, used.frames), std::pair(7, 5));

    start_script(game, {cmd("showtextbox", box), set(global(1), cmd("currenttextbox")), cmd("usedoor", 0)});
    // The 7 from above has become -1: right after showtextbox, currenttextbox does not report the
    // box yet, although it is up once start_script returns.
    EXPECT_EQ(global_vars[1], -1);
    EXPECT_EQ(current_map, 1);
    EXPECT_EQ(textbox_state.box, box);
    EXPECT_EQ(finish_script(game).frames, 2);
}

TEST(Timers, CountDownInAStringAndStartTheirScriptOnce) {
    Play game(starter_game({"@"}));
    plotstrings[4].visible = true;
    // The count drops every 3 ticks: to 1 in tick 3, to 0 in tick 6, and the timer expires one
    // step later, in tick 9 = (2 + 1) * 3. A string_plus_one of 5 selects string 4.
    script_timers[3] = {.count = 2, .speed = 3, .trigger = counting_script(), .string_plus_one = 5};
    std::string shown;
    for (int tick = 1; tick <= 9; ++tick) {
        EXPECT_FALSE(scripts_running());
        game.tick();
        shown += plotstrings[4].text.back();
    }
    EXPECT_EQ(shown, "221110000");
    EXPECT_EQ(plotstrings[4].text, " 0: 00");
    EXPECT_TRUE(game.shows("0: 00"));
    // An expired timer holds -(speed + 1), here -(3 + 1), so it stands still while its speed can
    // still be recovered.
    EXPECT_EQ(script_timers[3].speed, -4);
    game.tick(20);
    EXPECT_EQ(std::pair(global_vars[expiries.id], global_vars[last_timer.id]), std::pair(1, 3));
}

TEST(Timers, AffectOnlyTheBattleInWhichTheyExpire) {
    Play game(starter_game({"@"}));
    const int script = counting_script();
    const auto expiries_after_a_while = [&] {
        game.tick(2);
        return global_vars[expiries.id];
    };
    script_timers[0] = {.speed = 1, .trigger = script, .flags = timer_flag::ends_battle};
    EXPECT_EQ(expiries_after_a_while(), 1);

    script_timers[1] = {.speed = 2, .trigger = script, .flags = timer_flag::ends_battle};
    EXPECT_FALSE(tick_script_timers_in_battle());
    EXPECT_TRUE(tick_script_timers_in_battle());
    restart_expired_timers();
    // Timer 0 expired outside the battle, so the restart leaves it stopped.
    EXPECT_LT(script_timers[0].speed, 0);
    EXPECT_EQ(expiries_after_a_while(), 2);

    // A scripted battle is followed by no restart, and a later random one does not make up for it.
    script_timers[2] = {.speed = 1, .trigger = script};
    EXPECT_FALSE(tick_script_timers_in_battle());
    game.tick();
    restart_expired_timers();
    EXPECT_EQ(expiries_after_a_while(), 2);
}

TEST(Timers, CanEndTheGameUnlessPaused) {
    Play game(starter_game({"@"}));
    script_timers.resize(40);
    script_timers[39] = {.speed = 1, .trigger = timer_trigger::game_over, .paused = true};
    game.tick(5);
    ASSERT_FALSE(game.exit_code());
    script_timers[39].paused = false;
    EXPECT_EQ(game.wait_for_exit(20), 0);
    EXPECT_EQ(size_of(script_timers), default_timer_count);
}

TEST(SliceHandles, AreGivenOutLowestFirst) {
    Play game(starter_game({"@"}));
    const auto new_handle = [] { return create_plotslice_handle(NewSlice(ScriptLayerSlice)); };
    for (int handle = 1; handle <= 65; ++handle)
        ASSERT_EQ(new_handle(), handle);
    for (const int handle : {40, 3, 64})
        DeleteSlice(slice_of_handle(handle));
    // Freed numbers come back in ascending order, whatever the order of deletion, before the
    // unused 66.
    for (const int handle : {3, 40, 64, 66})
        EXPECT_EQ(new_handle(), handle);
    EXPECT_EQ(ensure_plotslice_handle(slice_of_handle(40)), 40);

    // Handle 96 was not given out here, yet it is reported as deleted, and 97 as invalid. The
    // nested createtext runs first and takes 67, the number in its message.
    const std::pair<Expr, std::string> faults[] = {
        {cmd("slicex", 0), "(5): slicex: invalid slice handle 0"},
        {cmd("slicex", 97), "(5): slicex: invalid slice handle 97"},
        {cmd("freeslice", 96), "(2): freeslice: slice handle 96 has already been deleted"},
        {cmd("getwrap", 1), "(5): getwrap: slice handle 1 is not text"},
        {cmd("setslicewidth", 1, 9), "(5): setslicewidth: slice handle 1 is not resizeable"},
        {cmd("setslicewidth", cmd("createtext"), 9),
         "text slice handle 67 cannot be resized unless wrap is enabled"},
        {cmd("loadherosprite", 1, -1), "(4): loadherosprite: invalid sprite number 1"},
    };
    for (const auto& [expression, error] : faults)
        EXPECT_THAT(run_script(game, {expression}).errors, ElementsAre(testing::EndsWith(error)));
}

} // namespace
