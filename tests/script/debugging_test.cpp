/*
 * Runs small scripts that fail or are stepped through, and checks what the error dialog and the
 * script debugger show and do. Most tests build a game whose scripts are s1, s2 and so on, start
 * one by its id, press keys and then read the screen, the script trail or a global variable. The
 * trail is the text that tells how far a script has come, and many expectations rest on its exact
 * form.
 */
#include "game_builder/starter_game.h"
#include "script/debugger.h"
#include "script/debugger_screen.h"
#include "script/debugger_trail.h"
#include "script/errors.h"
#include "script/instance_stack.h"
#include "script/plot_strings.h"
#include "support/scratch.h"
#include "support/scripts.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The local belongs to whichever script uses it, while the global can still be read here after the
// scripts have ended.
constexpr Variable i = local(0), progress = global(1);

// The scripts are named "s1", "s2"... in the order given, which are also their ids.
GameDef game_with(const std::vector<Block>& bodies) {
    GameDef game = starter_game({"@"});
    for (const Block& body : bodies)
        add_script(game, {.name = "s" + std::to_string(next_script_id(game)), .body = body});
    return game;
}

// Screens discard their first reading of the keys, and draw only after it.
void answer(Play& game, int item) {
    // The item is the number of presses of Down, so it counts from 0 at the top of the dialog.
    game.press(Key::down, item);
    game.press(Key::enter);
    game.tick();
}

std::string top_trail() {
    // Empty when no script runs, so current_script is used only while there is one.
    return scripts_running() ? script_trail_text(current_script) : "";
}

TEST(ErrorDialog, ShowsTheCallChainOfErrorsAboveTheLevel) {
    // s1 only waits and did not call s3, so the chain leaves it out. In s3, the getitem error is
    // logged without a dialog, and the readzone error opens one. The increment after it shows
    // whether the script is still held: 0 while the dialog is open, 1 after Escape.
    Play game(game_with({{cmd("wait", 100)},
                         {call(3)},
                         {cmd("getitem", 99, 1), cmd("readzone", 0, 0, 0), increment(progress)}}));
    start_trigger(1, "test");
    start_trigger(2, "test");
    ASSERT_TRUE(game.wait_for_text("cmd480: invalid zone ID 0", 3)) << game.text();
    EXPECT_TRUE(game.shows("Script Error!") && game.shows("s2 -> s3") && !game.shows("s1")) << game.text();
    EXPECT_THAT(logged(), HasSubstr("Scripterr(4): getitem: invalid item ID 99"));
    EXPECT_EQ(global_vars[progress.id], 0);
    game.press(Key::escape);
    game.tick();
    EXPECT_EQ(global_vars[progress.id], 1);
    EXPECT_FALSE(game.shows("Items")) << "The key has reached the map.";
}

TEST(ErrorDialog, SilencesWhatThePlayerAsksItTo) {
    Play game(
        game_with({{for_(progress, 1, 3, {progress / 0}), progress % 0, Expr(9) / 0, call(50), call(51)}}));
    start_trigger(1, "test");
    const auto expect_then_answer = [&](std::string_view text, int item) {
        ASSERT_TRUE(game.wait_for_text(text, 3)) << text << "\n" << game.text();
        answer(game, item);
    };
    // This answer silences the repeats in the loop: 2/0 and 3/0 pass unseen, and the counter
    // leaves the loop at 4, which is the 4 of the next error.
    expect_then_answer("zero: 1/0", 3);
    // This answer raises the level to 5, which keeps 9/0 quiet, but the missing script 50 is still
    // reported.
    expect_then_answer("zero: 4,mod,0", 2);
    EXPECT_EQ(script_error_level, 5);
    // This answer stops the scripts, so the call of 51 is never reached.
    expect_then_answer("script id 50 does not exist", 1);
    EXPECT_FALSE(scripts_running());

    game.start([] { Scripterr("oops", error_level::engine_fault); });
    expect_then_answer("Funny... no scripts running!", 4);
    EXPECT_EQ(game.exit_code(), 0);
}

TEST(ErrorDialog, LevelComesFromTheCommandLineIfItIsANumber) {
    EXPECT_EQ(errlvl_option("other", "3"), 0);
    EXPECT_EQ(errlvl_option("errlvl", "game.rpg"), 1);
    EXPECT_EQ(errlvl_option("errlvl", ""), 1);
    EXPECT_EQ(errlvl_option("errlvl", "&H2"), 2);
    EXPECT_EQ(script_error_level, error_level::bad_argument);
    const Play game(starter_game({"@"}), {.arguments = {"-errlvl", "7"}});
    EXPECT_EQ(script_error_level, 7);
}

TEST(Debugger, OpensFromTheDialogInTheMiddleOfACommand) {
    Play game(game_with({{0, set(progress, Expr(5) + call(2))},
                         {for_(i, 4, 6, {switch_(i, {{{4}, {return_(cmd("readzone", 0, 0, 0) + 1)}}})})}}));
    start_trigger(1, "test");
    ASSERT_TRUE(game.wait_for_text("Enter debugger", 3));
    answer(game, 5);
    EXPECT_TRUE(game.shows("Called #1")) << game.text();
    // Parts already worked out stand as values, such as the 5 here and the 4 of the switch below.
    // The text breaks off inside the call still under way, which leaves its brackets open.
    EXPECT_EQ(script_trail_text(0), "s1:2/2 setvar(global1,add(5,s2()");
    EXPECT_EQ(script_trail_text(1), "s2: for(var0,4,6,1) do: switch(4) case() do: return(add(cmd480(...)");

    game.press({Key::v, Key::equals});
    EXPECT_TRUE(game.shows("0 arguments and 1 local variables:") && game.shows("var0=")) << game.text();
    game.press(Key::page_down);
    EXPECT_TRUE(game.shows("Has no variables")) << game.text();
    game.press(Key::v);
    // The presses run to the end of the globals, where the view stays on those up to 4095.
    game.press(Key::equals, 200);
    EXPECT_TRUE(game.shows("4036=") && game.shows("4095=")) << game.text();
    game.press(Key::f1);
    EXPECT_TRUE(game.shows("SCRIPT DEBUGGER")) << game.text();

    game.press({Key::space, Key::escape});
    game.tick();
    EXPECT_EQ(debugger_mode, debugger_off);
    // The failed readzone yields 0, so s2 returns 0 + 1 and s1 stores 5 + 1.
    EXPECT_EQ(global_vars[progress.id], 6);
    EXPECT_THAT(logged(), testing::Not(HasSubstr("failed to read script state")));
}

// Short statements in blocks are carried out at once, but an error in one is met inside them.
TEST(Debugger, OpensFromTheDialogInsideAShortStatement) {
    // The global starts at 1, so the 0 expected at the end can only come from the assignment
    // inside the block.
    Play game(game_with({{set(progress, 1), if_(progress, {set(progress, progress / 0)})}}));
    start_trigger(1, "test");
    ASSERT_TRUE(game.wait_for_text("Enter debugger", 3));
    answer(game, 5);
    EXPECT_EQ(script_trail_text(0), "s1:2/2 if(1) then: setvar(global1,divide(...)");
    game.press(Key::s);
    game.tick(2);
    EXPECT_EQ(top_trail(), "s1:2/2 if(1) then: setvar(global1,0)") << "It steps on from the error.";
    game.press({Key::space, Key::escape});
    game.tick(2);
    EXPECT_EQ(global_vars[progress.id], 0) << "The failed division yields the leftover register.";
    EXPECT_FALSE(scripts_running());
}

TEST(Debugger, StepsIntoOverAndOut) {
    Play game(game_with({{while_(i < 2, {increment(i), call(2)}), cmd("wait", 5)}, {increment(progress)}}));
    game.press(Key::f10, 2);
    game.tick(2);
    EXPECT_TRUE(game.shows("Extended script debug mode: no scripts")) << game.text();
    const auto step = [&](Key key) {
        game.press(key);
        game.tick(2);
        return top_trail();
    };
    step(Key::n);
    start_trigger(1, "test");
    game.tick(2);
    EXPECT_EQ(top_trail(), "s1");

    // Each row goes on from where the row above stopped, so the order matters. In the first pass N
    // runs on into s2, and U finishes s2 and later the block of the loop. In the second pass F
    // runs the whole body at once, from the test 1 < 2 to the test 2 < 2, so s2 is called again
    // without being shown. That makes two increments of the global.
    const std::pair<Key, std::string> steps[] = {
        {Key::s, "s1:1/2 "},
        {Key::s, "s1:1/2 while(<<(0,2)"},
        {Key::s, "s1:1/2 while(1) "},
        {Key::s, "s1:1/2 while(1) do:1/2 inc(var0,1)"},
        {Key::n, "s2: "},
        {Key::s, "s2: inc(global1,1)"},
        {Key::u, "s2() "},
        {Key::s, "s1:1/2 while(1) do:2/2 s2()"},
        {Key::u, "s1:1/2 while(1) do() "},
        {Key::f, "s1:1/2 while(<<(1,2)"},
        {Key::s, "s1:1/2 while(1) "},
        {Key::f, "s1:1/2 while(<<(2,2)"},
        {Key::s, "s1:1/2 while(0) "},
        {Key::s, "s1:2/2 wait(5)"},
        {Key::s, "s1:2/2 wait(...)"},
    };
    for (const auto& [key, trail] : steps)
        EXPECT_EQ(step(key), trail);
    EXPECT_TRUE(game.shows("wait(5)")) << game.text();
    EXPECT_EQ(global_vars[progress.id], 2);
}

TEST(Debugger, BreaksLongStringsIntoLines) {
    plotstrings[0].text = std::string(40, 'x');
    plotstrings[31].text = "a\nb";
    const std::vector<StringListingLine> lines = script_string_listing();
    // There are 32 strings, and two of them take a second line. The 40 letters split into 37 after
    // the prefix of three characters and 3 on an indented line. The line break in string 31 stays
    // at the end of its first part.
    ASSERT_EQ(lines.size(), 34U);
    const auto whole = [&](int line) { return lines[line].prefix + lines[line].text; };
    EXPECT_THAT((std::array{whole(0), whole(1), whole(2), whole(32), whole(33)}),
                ElementsAre("0: " + std::string(37, 'x'), "   xxx", "1: ", "31:a\n", "   b"));
}

} // namespace
