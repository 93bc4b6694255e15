// Reporting what goes wrong in and around scripts.
#pragma once

#include <string>
#include <string_view>

namespace error_level {
constexpr int diagnostic = 1;
constexpr int warning = 2;
constexpr int bad_argument = 4;
constexpr int bad_operation = 5;
constexpr int corrupt_script = 6;
constexpr int engine_fault = 7;
} // namespace error_level

// Errors up to this level are only logged. 0 also means that the game has yet to choose.
extern int script_error_level;

// Logs the error and, above script_error_level, shows its dialog until the player has answered.
void Scripterr(std::string_view text, int level);

// Scripterr() with the running command's name and ": " in front.
void command_error(std::string_view text, int level);

// For code that runs both for scripts and for the engine: a script error that begins with the running
// command's name, or else only a log line.
void script_error_prefixed(std::string_view text, int level);

// The name of the built-in command being run; "" when there is none.
std::string running_command_name();

// The command-line handler of "errlvl".
int errlvl_option(std::string_view option, std::string_view value);
