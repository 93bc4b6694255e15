/*
 * Ends the program and reports why, letting installed hooks act first. A message is printed and
 * flushed before the exit, and a fatal error first abandons any open folder transaction.
 */
#include "foundation/program_end.h"

#include "foundation/debug_log.h"
#include "foundation/folder_transaction.h"
#include "foundation/hooks.h"

#include <cstdio>
#include <cstdlib>

void end_program(int exit_code) {
    if (foundation_hooks.end_program)
        foundation_hooks.end_program(exit_code);
    // Reached without a hook, or when the hook returns. Destructors of locals in the callers do
    // not run.
    std::exit(exit_code);
}

void quit_with_message(std::string_view text, int exit_code) {
    print_line(text);
    end_program(exit_code);
}

void fatal_error(std::string_view message) {
    // Half a change to a game's own folder must not outlive the program.
    abandon_folder_transaction();
    if (foundation_hooks.fatal_error) {
        foundation_hooks.fatal_error(message);
        return;
    }
    const std::string line = fmt::format("error: {}", message);
    debug(line);
    quit_with_message(line, EXIT_FAILURE);
}

void print_line(std::string_view text) {
    const std::string line = fmt::format("{}\n", text);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}
