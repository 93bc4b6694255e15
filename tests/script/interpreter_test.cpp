/*
 * Builds small scripts, either from expressions or from literal words, lets the engine load and
 * run them, and compares the values, errors and log that result. Most flow tests write digits into
 * one global, so that a single number tells which statements ran and in what order. Scripts pass
 * from a file through the cache to the interpreter, and several tests delete or replace the file
 * on the way to learn which copy is in use. Error level, globals, cache and log are shared by all
 * of these steps, so they are reset where a test depends on them.
 */
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/random.h"
#include "game_builder/game_writer.h"
#include "game_builder/starter_game.h"
#include "gamedata/general_data.h"
#include "script/command_names.h"
#include "script/commands/families.h"
#include "script/debugger_trail.h"
#include "script/errors.h"
#include "script/instance_stack.h"
#include "script/script_cache.h"
#include "script/tree_walker.h"
#include "script/trigger_lookup.h"
#include "support/scratch.h"
#include "support/scripts.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// The first two name slots of whichever script is running, so in a script with arguments they are
// its first and second. The third is a global, so that callers and the scripts they call add to
// the same number.
constexpr Variable i = local(0), j = local(1), digits = global(1);

// Appends a digit to a global, which so records what ran and in which order.
Expr mark(const Expr& digit) {
    // After mark(2) and mark(3) the global holds 23. A digit of 0 at the very start would leave no
    // trace.
    return set(digits, digits * 10 + digit);
}

// Makes nodes that the other helpers have no name for, such as kind 0 or a local with the number
// -1.
Expr node(int kind, int id, Block arguments = {}) {
    return {NodeKind{kind}, id, std::move(arguments)};
}

// A file in the oldest format: no argument count, and 16-bit words.
std::string old_script(int locals, std::initializer_list<int> code) {
    // The 4 is the length of the header in bytes, which is just these two words, so the code
    // begins right after them.
    return word_bytes({4, locals}) + word_bytes(code);
}

std::string script_of_size(int words) {
    // The empty script counts as three words of four bytes, and zeros that no node refers to fill
    // the rest. `words` must be 3 or more, as a negative length would turn into a huge one.
    return compiled({}) + std::string(4 * (words - 3), '\0');
}

// As the debugger would, which can read the stack at every step.
void step_through_scripts() {
    while (scripts_running()) {
        ScriptInstance& instance = top_instance();
        // A finished script has no node left to step through. It must be taken off the stack here,
        // or the loop would never end.
        if (instance.state == ScriptState::done) {
            return_from_script();
            continue;
        }
        // The texts are thrown away. What counts is that the trail can be put together between any
        // two steps, for the callers below as well as for the top script.
        for (int slot = 0; slot <= current_script; ++slot)
            script_trail_text(slot);
        // A script that has only been read has not entered its root node yet, so that has to come
        // before its first step.
        instance.state == ScriptState::read ? enter_root(instance) : step_script(instance);
    }
}

class Scripts : public testing::Test {
protected:
    // The body runs after `game` has been built, so starting the game cannot undo this setting.
    // With it even errors of level 1 are expected in the results, such as the one for a clean
    // noop.
    Scripts() { script_error_level = error_level::engine_fault; }

    ScriptRun run(Block statements) {
        // Only this global is cleared. Others keep what an earlier run in the same test wrote to
        // them.
        global_vars[digits.id] = 0;
        return run_script(game, std::move(statements));
    }

    Play game{starter_game({"@"})};
};

using ScriptFiles = Scripts;
using ScriptCache = Scripts;

TEST_F(ScriptFiles, RunFromLiteralWords) {
    // Each node is a kind, an id, a count of arguments and their offsets, counted in words from
    // the start of the code. The root has one argument, at 4. That node has two: the number 3 at
    // word 9, and at word 12 a node that adds the numbers at 17 and 20. So 2 + 5 goes into global
    // 3.
    const int id = install_script_file(
        old_script(0, {2, 0, 1, 4, 5, 16, 2, 9, 12, 1, 3, 0, 5, 6, 2, 17, 20, 1, 2, 0, 1, 5, 0}));
    EXPECT_EQ(evaluate(game, call(id)), 0);
    EXPECT_EQ(global_vars[3], 7);
}

TEST_F(ScriptFiles, HaveHeadersOfSeveralLengths) {
    const std::string code16 = word_bytes({2, 0, 0, -1}), code32 = word_bytes({2, 0, 0, 0, 0, 0, -1, -1});
    // Missing or odd header fields have to become usable values: 300 locals are cut to 256, an
    // absent argument count reads as 999, 5 arguments are cut to the 2 locals there are, and -1
    // counts as 0. The offset of the string table is given in bytes from the start of the file but
    // kept in words of code: (14 - 10) / 2 = 2 with 16-bit words, and (26 - 14) / 4 = 3 with
    // 32-bit ones.
    const struct {
        std::string file;
        int locals, arguments, string_table;
    } cases[] = {
        {word_bytes({4, 300}) + code16, 256, 999, 0},
        {word_bytes({6, 2, 5}) + code16 + "x", 2, 2, 0},
        {word_bytes({8, -1, -1, 1}) + code32, 0, 0, 0},
        {word_bytes({10, 3, 1, 0, 14}) + code16, 3, 1, 2},
        {word_bytes({11, 3, 1, -1, 14}) + "x" + code16, 3, 1, 0},
        {word_bytes({14, 1, 0, 2, 26, 0, 99}) + code32, 1, 0, 3},
    };
    for (const auto& expected : cases) {
        const LoadedScript* script = load_script(install_script_file(expected.file));
        ASSERT_TRUE(script) << logged();
        // Both widths of word must decode to the same four numbers, with -1 keeping its sign.
        EXPECT_THAT(script->code, ElementsAre(2, 0, 0, -1));
        EXPECT_EQ(std::tuple(script->locals, script->arguments, script->string_table),
                  std::tuple(expected.locals, expected.arguments, expected.string_table));
    }
}

TEST_F(ScriptFiles, AreRefusedWithAReason) {
    // The two bad string tables lie on either side of what is allowed: offset 18 is past the end
    // of a file of 16 bytes, and offset 2 is inside the header of 10. The last script is one word
    // too long, which is reported as 1%.
    const std::pair<std::string, std::string> cases[] = {
        {word_bytes({4, 0, 2, 0}), "corrupt (8 bytes)"},
        {word_bytes({12, 0, 0, 1, 0, 0}), "corrupt (12 bytes)"},
        {word_bytes({500, 0, 0, 0, 0, 0, 2, 0, 0}), "corrupt (18 bytes)"},
        {word_bytes({3, 0, 2, 0, 0}), "is corrupt (header length 3)"},
        {word_bytes({8, 0, 0, 3, 2, 0, 0}), "is in an unsupported format"},
        {word_bytes({10, 0, 0, 0, 18, 2, 0, 0}), "corrupt; bad string table offset"},
        {word_bytes({10, 0, 0, 0, 2, 2, 0, 0}), "corrupt; bad string table offset"},
        {script_of_size(65537), "exceeds maximum size by 1%"},
    };
    for (const auto& [file, reason] : cases) {
        EXPECT_FALSE(load_script(install_script_file(file)));
        EXPECT_THAT(take_log(), HasSubstr(reason));
    }
    // This is the longest script allowed, one word shorter than the one just refused.
    EXPECT_TRUE(load_script(install_script_file(script_of_size(65536))));
}

TEST_F(ScriptFiles, AreSoughtInThreePlacesInTurn) {
    int value = 0;
    // The earlier files stay where they are, so each new value proves that its place is preferred
    // to those before it.
    for (const std::string& path : {working_lump("7.KVX"), temp_file("7.kvx"), temp_file("7.kvz")}) {
        put_file(path, compiled({.body = {return_(++value)}}));
        // Without this the script loaded in the previous round would answer from the cache.
        free_scripts_to_fit(0);
        EXPECT_EQ(evaluate(game, call(7)), value);
    }
}

TEST_F(ScriptCache, KeepsPopularScriptsWhenItMakesRoom) {
    const int popular = install_script({});
    run({for_(i, 1, 50, {call(popular)})});
    while (loaded_script_count() < max_cached_scripts)
        load_script(install_script({}));
    load_script(install_script({}));
    EXPECT_EQ(loaded_script_count(), 337);

    // With its file gone, the script can only load if the cache still has it, which shows that its
    // 50 calls saved it from eviction.
    delete_file_checked(temp_file(std::to_string(popular) + ".kvz"));
    EXPECT_TRUE(load_script(popular));
}

TEST_F(ScriptCache, LetsGoOfEqualScriptsByTheLowByteOfTheirIdsAndTheLatestFirst) {
    free_scripts_to_fit(0);
    constexpr int words = 10'000;
    for (const int id : {1029, 1285, 1280})
        put_file(temp_file(std::to_string(id) + ".kvz"), script_of_size(words));
    for (const int id : {1029, 1285, 1280})
        ASSERT_TRUE(load_script(id));
    script_use_clock += 1000; // All are long unused, and so of equal worth.

    // From here on load_script tells what is cached, since a script that was let go cannot be read
    // again.
    for (const int id : {1029, 1285, 1280})
        delete_file_checked(temp_file(std::to_string(id) + ".kvz"));
    std::vector<int> evicted;
    // The limit shrinks from 20,000 words to 10,000 to 0, which pushes out one script each time.
    // An id fails to load in every later round too, hence the check that it is not listed yet.
    for (int kept = 2; kept >= 0; --kept) {
        free_scripts_to_fit(kept * words);
        for (const int id : {1029, 1285, 1280})
            if (!load_script(id) && std::ranges::count(evicted, id) == 0)
                evicted.push_back(id);
    }
    take_log();
    // The low byte of 1280 is 0, so it goes first. Both 1029 and 1285 have 5, and of these 1285
    // was loaded later and so goes earlier.
    EXPECT_THAT(evicted, ElementsAre(1280, 1285, 1029));
}

TEST_F(ScriptCache, MayEvictACallerWhichThenGoesOn) {
    const int huge = install_script_file(script_of_size(max_script_words));
    // Each sum has read `i` before the call and is completed after it, so 123 only comes out if
    // the caller's place, locals and half-done sum outlive the eviction.
    const ScriptRun result = run({for_(i, 1, 3, {mark(i + call(huge))}), digits});
    EXPECT_EQ(result.value, 123);
    EXPECT_THAT(result.errors, IsEmpty());
}

TEST_F(ScriptCache, AbortsAScriptWhoseFileChangedWhileItWasEvicted) {
    start_script(game, {cmd("wait", 2), 1});
    put_file(temp_file(std::to_string(top_instance().id) + ".kvz"), compiled({}));
    // Drops the copy in memory, so that the waiting script must be read again from the file that
    // was just replaced.
    free_scripts_to_fit(0);
    const ScriptRun result = finish_script(game);
    EXPECT_FALSE(result.finished);
    EXPECT_THAT(result.errors, ElementsAre(HasSubstr("has changed while running")));
}

TEST_F(Scripts, ComputeInThirtyTwoBits) {
    // Division rounds toward zero and a remainder takes the sign of the first number, while square
    // roots go to the nearest whole number, so 3 gives 2. Results that do not fit wrap around:
    // 65536 * 65537 is 2^32 + 65536, which leaves 65536. Dividing int32_min by -1 must wrap as
    // well, though C++ leaves that undefined.
    const std::tuple<Math, int, int, int> cases[] = {
        {Math::divide, 7, -2, -3},
        {Math::modulus, -7, 2, -1},
        {Math::divide, int32_min, -1, int32_min},
        {Math::modulus, int32_min, -1, 0},
        {Math::exponent, 2, -1, 0},
        {Math::exponent, -3, 3, -27},
        {Math::exponent, 2, 31, int32_min},
        {Math::square_root, 2, 0, 1},
        {Math::square_root, 3, 0, 2},
        {Math::add, int32_max, 1, int32_min},
        {Math::subtract, int32_min, 1, int32_max},
        {Math::multiply, 65536, 65537, 65536},
        {Math::absolute, int32_min, 0, int32_min},
        {Math::sign, -9, 0, -1},
        {Math::bit_xor, 6, 3, 5},
        {Math::bit_or, 6, 3, 7},
        {Math::bit_and, 6, 3, 2},
        {Math::less, 2, 2, 0},
        {Math::at_most, 2, 2, 1},
        {Math::greater, 3, 2, 1},
        {Math::at_least, 1, 2, 0},
        {Math::not_equal, 1, 2, 1},
        {Math::logical_xor, 4, 2, 0},
        {Math::logical_and, 4, 2, 1},
        {Math::logical_or, 0, 2, 1},
        {Math::random, 5, 5, 5},
    };
    for (const auto& [operation, a, b, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(operation));
        EXPECT_EQ(evaluate(game, math(operation, {a, b})), expected);
        // The same again with the first operand computed by another node instead of given as a
        // plain number.
        EXPECT_EQ(evaluate(game, math(operation, {Expr(a) + 0, b})), expected);
    }
    replace_random_source([] { return 0.75; });
    // 0.75 of six values is 4.5, cut to 4, and 1 + 4 = 5. The next range has 2^32 values, a count
    // that does not fit in 32 bits: three quarters of it above int32_min is 2^30.
    EXPECT_EQ(evaluate(game, random_between(1, 6)), 5);
    EXPECT_EQ(evaluate(game, random_between(int32_min, int32_max)), 1 << 30);
}

TEST_F(Scripts, FollowTheirFlowAlikeWithAndWithoutTheDebugger) {
    const std::vector<Case> three = {{{1}, {mark(1)}}, {{2, 7}, {mark(2)}}, {{3}, {mark(3)}}};
    // In a switch, continue_ falls through to the next case. For 2 this marks 2 and then 3, and
    // the default is passed over.
    const std::vector<Case> falling = {{{1}, {mark(1)}}, {{2}, {mark(2), continue_()}}, {{3}, {mark(3)}}};
    // Some rules that the digits prove: a loop's variable ends one step past its limit, hence
    // 1234. The limit is read once, so changing `j` inside the loop adds no round. In a do_ block
    // continue_ starts the block again. Numbers given to break_ and continue_ count the enclosing
    // loops or switches to leave. Operands are read from left to right, as in 5 + 1 + 1 = 7.
    const std::pair<Block, int> cases[] = {
        {{if_(0, {mark(1)}, {mark(2)}), if_(5, {mark(3)}, {mark(4)})}, 23},
        {{for_(i, 1, 3, {mark(i)}), mark(i)}, 1234},
        {{for_(i, 3, 1, -1, {mark(i)}), for_(i, 2, 1, {mark(9)})}, 321},
        {{set(j, 2), for_(i, 1, j, {set(j, 9), mark(i)})}, 12},
        {{for_(i, 5, 1, 0, {mark(i), if_(digits > 100, {break_()})})}, 555},
        {{for_(i, 1, 4, {if_(i == 2, {continue_()}), mark(i)})}, 134},
        {{while_(i < 3, {increment(i), mark(i)})}, 123},
        {{while_(1, {while_(1, {mark(1), break_(2)}), mark(2)}), mark(3)}, 13},
        {{for_(i, 1, 2, {for_(j, 1, 5, {mark(i), continue_(2)}), mark(9)})}, 12},
        {{do_({increment(i), mark(i), if_(i < 3, {continue_()})}), mark(9)}, 1239},
        {{mark(1), break_(), mark(2)}, 1},
        {{mark(1), continue_(5), mark(2)}, 1},
        {{for_(i, 1, 3, {mark(Expr(1) + do_({if_(i == 2, {exit_script()})}))})}, 1},
        {{return_(4), mark(1)}, 1},
        {{switch_(2, three, {mark(4)}), switch_(7, three), switch_(8, three, {mark(4)})}, 224},
        {{switch_(2, falling, {mark(4)}), mark(9)}, 239},
        {{switch_(1, {{{1}, {mark(1), break_(), mark(2)}}}, {mark(3)}), mark(9)}, 19},
        {{for_(i, 1, 3, {switch_(i, {{{2}, {break_(2)}}}, {mark(i), continue_()})}), mark(9)}, 19},
        {{flow(Flow::switch_cases, {5, 1, do_({mark(1)}), 2, do_({mark(2)})})}, 2},
        {{flow(Flow::switch_cases, {5}), flow(Flow::switch_cases, {do_({continue_()}), 0, do_({mark(1)})})},
         1},
        {{0 && mark(1), 1 || mark(2), 1 && mark(3), math(Math::logical_xor, {mark(4), mark(5)})}, 345},
        {{set(i, 5), mark(i + set(i, 1) + i)}, 7},
    };
    for (const bool stepping : {false, true}) {
        for (int index = 0; const auto& [body, expected] : cases) {
            SCOPED_TRACE(testing::Message() << "case " << index++ << ", stepping " << stepping);
            const int script = install_script({.body = body});
            global_vars[digits.id] = 0;
            // The caller's half-done sum lies on the stack meanwhile.
            start_trigger(install_script({.body = {set(global(2), 1000 + (call(script) & 0))}}), "test");
            // One tick has to be enough for any of these bodies, which is why none of them waits.
            if (stepping)
                step_through_scripts();
            else
                game.tick();
            EXPECT_EQ(global_vars[digits.id], expected);
            // The `& 0` drops whatever the called script returned, so the result differs from 1000
            // only if the call disturbed the part of the sum that was already on the stack.
            EXPECT_EQ(global_vars[2], 1000);
            // Some cases leave a script in the middle of an expression, and the operands it had
            // pushed must be gone too.
            EXPECT_EQ(value_stack_height(), 0);
        }
    }
    EXPECT_THAT(logged(), testing::Not(HasSubstr("Scripterr")));
}

TEST_F(Scripts, GoOnWithTheLeftoverRegisterAfterMildErrors) {
    const Expr nine = Expr(4) + 5;
    // Where an operation yields nothing of its own, the last computed value shows through.
    // Decrementing by the literal sum 4 + 5 gives 9, but incrementing by a plain 3 gives 0, as a
    // plain number leaves nothing behind. A variable can also be named by a computed number, and
    // -2 then means local 1, which this script does not have.
    const std::tuple<Expr, int, std::vector<std::string>> cases[] = {
        {increment(i, 3), 0, {}},
        {decrement(i, nine), 9, {}},
        {Expr(7) / 0, 0, {"Scripterr(5): division by zero: 7/0"}},
        {nine % 0, 9, {"Scripterr(5): division by zero: 9,mod,0"}},
        {math(Math::exponent, {0, -2}), 0, {"Scripterr(5): Tried to take negative power of zero, 0^-2"}},
        {math(Math::square_root, {-4}), 0, {"Scripterr(5): Tried to take squareroot of -4"}},
        {math(Math{26}, {1, 2}), 0, {"Scripterr(6): unsupported math function id 26"}},
        {set(global(4096), 3), 3, {"Scripterr(5): Cannot write global 4096. Out of range"}},
        {math(Math::increment, {-Expr(2), 1}),
         -2,
         {"Scripterr(5): Cannot read local 1. Out of range",
          "Scripterr(5): Cannot write local 1. Out of range"}},
        {call(77, nine),
         9,
         {"Scripterr(6): script id 77 does not exist",
          "Scripterr(6): Failed to load indirect script 77 [id 77]"}},
        {cmd("runscriptbyid", 0), -1, {"Scripterr(6): run script by id failed loading 0"}},
        {cmd("noop"), 0, {"Scripterr(1): encountered clean noop"}},
        {cmd_by_id(14, {nine}) + cmd_by_id(999) + cmd_by_id(-1), 0, {}},
    };
    for (const auto& [expression, value, errors] : cases) {
        const ScriptRun result = run({set(i, 100), 100 + expression});
        // The 100 added around each expression shows that the sum it belongs to was carried on
        // after the error.
        EXPECT_EQ(result.value, 100 + value);
        EXPECT_EQ(result.errors, errors);
    }
}

TEST_F(Scripts, AreAllAbortedWhenACorruptNodeIsReached) {
    // The bad node appears twice. The first lies in a branch that is not taken and must do no
    // harm; only the second, after mark(1), may raise the error.
    const auto containing = [](const Expr& bad) { return compiled({.body = {if_(0, {bad}), mark(1), bad}}); };
    const std::pair<std::string, std::string> cases[] = {
        {containing(global(4096)), "(5): Illegal global variable id 4096"},
        {containing(node(4, -1)), "(6): Illegal local variable id -1"},
        {containing(node(0, 0)), "(6): Illegal statement type 0"},
        {containing(node(8, 3, {1})), "(6): illegal kind 8 3 in stnext"},
        {containing(cmd_by_id(14, Block(34, 0))), "(6): Illegal argument count"},
        {containing(flow(Flow::if_else, {0, 0})), "(6): Illegal argument count"},
        {containing(flow(Flow::break_out, {})), "(6): Illegal argument count"},
        {containing(flow(Flow::if_else, {0, 0, 0, 0})), "(7): if statement overstepped bounds"},
        {containing(flow(Flow::while_loop, {1, 0, 0})), "(7): while statement has jumped the curb"},
        {containing(flow(Flow::for_loop, {9, 1, 2, 1, 0, 0})), "(7): for statement is being difficult"},
        {old_script(0, {1, 0, 0}), "(6): Root script command not flow, but 1"},
        {old_script(0, {2, 0, 2, 0}), "(6): Illegal argument count"},
        {old_script(0, {2, 0, -1}), "(6): Illegal argument count"},
        {old_script(0, {2, 0, 1, -5}), "(6): Illegal node offset -5"},
        {old_script(0, {2, 0, 1, 3}), "(6): Illegal node offset 3"},
        {old_script(0, {2, 0, 1, 0}), "(6): Node at 0 contains itself"},
        {old_script(1, {2, 0, 1, 4, 4, 1}), "(6): Illegal local variable id 1"},
    };
    for (const auto& [file, error] : cases) {
        const ScriptRun result = run({call(install_script_file(file)), mark(2)});
        // Exactly one error is expected, so neither the skipped node nor the aborted caller may
        // add another.
        EXPECT_THAT(result.errors, ElementsAre(HasSubstr(error)));
        // Size tells the two sorts of file apart. Those from old_script take 16 bytes at most and
        // fail at or just below the root, before any mark, while the larger ones get as far as
        // mark(1). The caller's mark(2) would make 12 or 2, so it must never run.
        EXPECT_EQ(global_vars[digits.id], file.size() > 20 ? 1 : 0) << error;
        EXPECT_FALSE(scripts_running());
    }
}

TEST_F(Scripts, MayHaveVeryLongBlocks) {
    EXPECT_EQ(run({do_(Block(5000, increment(digits))), digits}).value, 5000);
}

TEST_F(Scripts, CallEachOtherWithArguments) {
    // exit_returning has to end the script at once, or the return_(0) after it would replace the
    // result.
    const int pair =
        install_script({.arguments = 2, .body = {exit_returning(i * 10 + j + local(2)), return_(0)}});
    // The third argument is dropped, since the script takes two; otherwise local 2 would raise the
    // sum to 49. An argument left out counts as 0, giving 40 in the next call.
    EXPECT_EQ(evaluate(game, call(pair, 4, 2, 7)), 42);
    EXPECT_EQ(evaluate(game, call(pair, 4)), 40);
    EXPECT_EQ(evaluate(game, cmd("runscriptbyid", pair, 1, 2, 3)), 12);

    // A script that calls itself needs its id before it is installed. The three evaluations above
    // each install one script after `pair`, so the next id is pair + 4. Adding or removing an
    // evaluation there shifts it, which the assertion would catch.
    const int factorial = pair + 4;
    ASSERT_EQ(install_script(
                  {.arguments = 1,
                   .body = {return_(1), if_(i > 1, {return_(i * cmd("runscriptbyid", factorial, i - 1))})}}),
              factorial);
    EXPECT_EQ(evaluate(game, call(factorial, 6)), 720);
}

TEST_F(Scripts, SurviveRunningOutOfSlotsOrHeap) {
    // Every level adds 1 to what the deeper call gives, so the result counts the levels that ran.
    // Eight levels with 256 locals take up 2,048 before the ninth is refused. With a single local
    // it is the number of scripts that runs out, at 127 levels plus the script that made the first
    // call.
    const std::tuple<int, int, std::string> cases[] = {{256, 8, ", script heap overflow"},
                                                       {1, 127, ", interpreter overloaded"}};
    for (const auto& [locals, levels, error] : cases) {
        const int self = install_script({}) + 1;
        install_script({.locals = locals, .body = {set(i, 1), return_(i + call(self))}});
        const ScriptRun result = run({call(self)});
        EXPECT_EQ(result.value, levels);
        EXPECT_THAT(result.errors, ElementsAre(testing::EndsWith(error)));
    }
}

TEST_F(Scripts, TraceValuesUnderTheirNames) {
    EXPECT_THAT(run({cmd("tracevalue", "x", 5, "y + 1", -2)}).log, HasSubstr("TRACE: x = 5, y + 1 = -2\n"));
    // A number in place of a name is taken as an offset into the script's texts. A bad one costs
    // only the name: the value 2 is still traced, and the script goes on.
    for (const int offset : {int32_min, 1, 999, int32_max}) {
        const ScriptRun result = run({cmd("tracevalue", "x", 1, offset, 2), 0});
        EXPECT_THAT(result.log, HasSubstr("TRACE: x = 1, 2\n"));
        EXPECT_THAT(result.errors, ElementsAre("Scripterr(6): script corrupt: illegal string offset"));
    }
}

TEST_F(Scripts, NameCommandsAsTheGameDoes) {
    // The only name in this file is the one for command 1, so noop and lookupslice must come from
    // the program itself. Ids without any name are shown as "cmd" and the number.
    put_file(temp_file("commands.bin"), word_bytes({6, 0, 2, 0, 10, 0, 5}) + "sleep");
    EXPECT_EQ(script_command_name(0), "noop");
    EXPECT_EQ(script_command_name(1), "sleep");
    EXPECT_EQ(script_command_name(437), "lookupslice");
    for (const int id : {-1, 14, 92, 237, 438})
        EXPECT_EQ(script_command_name(id), "cmd" + std::to_string(id));
}

TEST(Triggers, GoThroughTheLookupTableAndSuspendTheRunningScript) {
    GameDef def = starter_game({"@"});
    const int slow =
        add_script(def, {.arguments = 1, .body = {mark(i), cmd("wait", 1), mark(i), return_(8)}});
    // The name is known but leads to script 0, so starting this trigger must fail and log the
    // name. Trigger 0 itself, tried first, simply starts nothing.
    const int missing = add_trigger(def, 0, "forgotten");
    const int trigger = add_trigger(def, slow, "slow");
    Play game(write_game(def, "game.rpg"));
    script_error_level = error_level::engine_fault;

    EXPECT_FALSE(start_trigger(0, "NPC"));
    EXPECT_FALSE(start_trigger(missing, "NPC"));
    EXPECT_THAT(take_log(), HasSubstr("Script forgotten is used but has not been imported"));
    // A number past the end of the table is taken to be a script's id already and is returned
    // unchanged.
    EXPECT_EQ(script_id_from_trigger(trigger + 1), trigger + 1);

    EXPECT_TRUE(start_trigger(trigger, "NPC", {1}));
    game.tick();
    // The same script is on top and still waiting, so a second start is refused until the
    // preference below allows it.
    EXPECT_FALSE(start_trigger(trigger, "NPC", {2}));
    set_preference(Preference::allow_double_triggered_scripts, true);
    EXPECT_TRUE(start_trigger(trigger, "NPC", {3}));
    game.tick();
    // The first script marked 1 and waits. The one started above it has now marked 3, while the
    // lower one stands still.
    EXPECT_EQ(global_vars[digits.id], 13);
    game.tick(); // The upper script ends, and the lower one's wait is tested in the same tick.
    EXPECT_EQ(global_vars[digits.id], 1331);
}

TEST(CommandTable, HasOneHandlerForEachCommandAndNoOther) {
    std::array<int, command_id_count> rows{};
    for (const auto family : command_families)
        for (const Command& command : family())
            ++rows[command.id];

    std::vector<int> unhandled;
    for (int id = 0; id < command_id_count; ++id) {
        // Two rows for one id would leave it open which handler wins, so no count may pass 1.
        EXPECT_LE(rows[id], 1) << command_names[id];
        if (!command_handler(id))
            unhandled.push_back(id);
    }
    // These ids are known to have no handler, in the ascending order in which the loop meets them.
    // Giving one of them a handler means taking it off this list.
    EXPECT_THAT(unhandled, ElementsAre(14, 36, 149, 156, 471, 484, 485, 486, 487, 488, 489));
}

} // namespace
