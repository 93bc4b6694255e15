// The option loop, and the options that belong to no other module.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The arguments that no handler took, exactly as typed.
extern std::vector<std::string> cmdline_args;

// The current folder at the program's start.
extern std::string startup_folder;

extern bool time_upgrade;
extern bool full_upgrade;

// Gets an option without its dashes, and the next argument unless that is an option too. Returns the
// number of arguments that it used: 0 for an option that is not its own, else 1 or 2.
using OptionHandler = std::function<int(std::string_view option, std::string_view value)>;

// Offers each option to the handlers in turn. `arguments` does not include the program's name.
void parse_commandline(std::span<const std::string> arguments, std::span<const OptionHandler> handlers);

// Strips one or two leading dashes; false, with the argument unchanged, when it has none.
bool is_option_arg(std::string& argument);

// What the help text says about the graphics backend in use.
struct BackendHelp {
    std::string name;
    std::string options;
};

// "version" and "help", which end the program, and "log".
int common_cmdline_option(std::string_view option, std::string_view value, const BackendHelp& backend);

// "time-upgrade" and "full-upgrade".
int upgrade_cmdline_option(std::string_view option, std::string_view value);

// Takes a relative path from startup_folder, whatever the current folder has become.
std::string absolute_path(std::string_view path, bool add_separator = false);
