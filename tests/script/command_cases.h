// Tables of commands and what they should yield. Each row runs as a script of its own, after the rows above.
#pragma once

#include "support/scripts.h"

#include <gmock/gmock.h>

struct CommandCase {
    // `error` is the one script error to be reported, as "(level): text".
    CommandCase(Expr expression, int value = 0, std::string error = {}, const char* file = __builtin_FILE(),
                int line = __builtin_LINE())
        : expression(std::move(expression)), value(value), error(std::move(error)), file(file), line(line) {}

    Expr expression;
    int value;
    std::string error;
    const char* file;
    int line;
};

// None of the commands may wait.
struct ExpectResults {
    Play& game;

    void operator()(const std::vector<CommandCase>& cases) const {
        for (const CommandCase& row : cases) {
            const testing::ScopedTrace trace(row.file, row.line, "in this row");
            const ScriptRun run = run_script(game, {row.expression});
            EXPECT_TRUE(run.finished);
            EXPECT_EQ(run.frames, 1);
            EXPECT_EQ(run.value, row.value);
            if (row.error.empty())
                EXPECT_THAT(run.errors, testing::IsEmpty());
            else
                EXPECT_THAT(run.errors, testing::ElementsAre("Scripterr" + row.error));
        }
    }
};
