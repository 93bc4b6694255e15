// Runs expressions and statements as real scripts inside a Play.
//
//     Play game(starter_game({"@"}));
//     EXPECT_EQ(evaluate(game, cmd("herox", 0) + 1), 1);
//     EXPECT_THAT(run_script(game, {cmd("readzone", 0, 0, 0)}).errors,
//                 ElementsAre("Scripterr(5): cmd480: invalid zone ID 0"));
//
// They take over the debug log, and switch the error dialog off.
#pragma once

#include "game_builder/script_writer.h"
#include "support/play.h"

#include <string>
#include <vector>

using namespace script_writer;

struct ScriptRun {
    bool finished = false;           // it came to the end of its last statement
    int value = 0;                   // of that statement
    int frames = 0;                  // 1 for a script that never waited
    std::vector<std::string> errors; // as logged, from "Scripterr(" on
    std::string log;                 // everything that was logged meanwhile
};

// Starts the statements as a trigger would, and ticks until they have ended or been aborted.
ScriptRun run_script(Play& game, Block statements, int limit = Play::patience);

// The value of an expression. It must finish without a script error, or else the result is this one.
constexpr int evaluation_failed = -999'999'999;
int evaluate(Play& game, const Expr& expression);

// run_script() in two halves, to press keys in between. The first half takes one frame.
void start_script(Play& game, Block statements);
ScriptRun finish_script(Play& game, int limit = Play::patience);

// Gives the running game one more script to call, and returns its id.
int install_script(const ScriptDef& script);
int install_script_file(std::string_view content);
