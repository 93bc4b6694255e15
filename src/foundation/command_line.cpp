/*
 * Walks through the arguments, lets a list of handlers claim options from the front, and keeps
 * what nobody claims. Each handler's return value says how far to advance, so it has to match the
 * number of arguments used. Two handlers are defined here: one ends the program with a text or
 * moves the log, the other sets the upgrade flags. Relative paths are resolved against
 * startup_folder, which starts empty and has to be set before absolute_path() is of use.
 */
#include "foundation/command_line.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "foundation/program_end.h"
#include "foundation/version.h"

#include <cstdlib>

// parse_commandline() appends without clearing, so a second call adds to what the first one left.
std::vector<std::string> cmdline_args;
std::string startup_folder;
bool time_upgrade = false;
bool full_upgrade = false;

namespace {

std::string version_text() {
    return version_banner() + "\r\n"
                              "The rights in this program belong to those who wrote it.\r\n"
                              "Its terms of use are those under which you received it.\r\n"
                              "Ask whoever gave you this copy for its source.\r\n"
                              "The rights in a game's data belong to that game's authors.\r\n";
}

std::string help_text(const BackendHelp& backend) {
    return fmt::format("-? -help            Display this help screen\r\n"
                       "-v -version         Show version and build info\r\n"
                       "-log foldername     Log debug messages to a specific folder\r\n"
                       "-full-upgrade       Upgrade game data completely, as Tallowick does\r\n"
                       "-gfx backendname    Select graphics backend. This build supports:\r\n"
                       "                      directx sdl rtw  (tried in that order)\r\n"
                       "-f -fullscreen      Start in full-screen mode if possible\r\n"
                       "-w -windowed        Start in windowed mode (default)\r\n"
                       " Backend-specific options for gfx_{}: (use -gfx to see others)\r\n"
                       "{}",
                       backend.name, backend.options);
}

void choose_log_folder(std::string_view path) {
    const std::string folder = absolute_path(path, true);
    // The check comes before the log is moved, so an unusable folder ends the program while the
    // log is still in its old place.
    if (!folder_is_writable(folder))
        quit_with_message(fmt::format("log dir \"{}\" is not valid.\r\n"
                                      "a valid argument to -log must be a writable folder that exists.",
                                      folder),
                          EXIT_FAILURE);
    move_debug_log([&folder] { log_folder = folder; }, LogMove::within_start_up);
}

// The log was begun before the options were read, and these end the run as well as any that went well.
[[noreturn]] void quit_with_text(std::string_view text) {
    end_debug_log();
    quit_with_message(text);
}

// The number of arguments that a handler took from the front of the list.
int offer_option(std::span<const std::string> arguments, std::span<const OptionHandler> handlers) {
    // A copy, because is_option_arg() strips the dashes in place and an unclaimed argument has to
    // be kept as typed.
    std::string option = arguments[0];
    if (!is_option_arg(option))
        return 0;
    std::string value = arguments.size() > 1 ? arguments[1] : "";
    // Anything that starts with a dash counts as an option here, even a negative number, so
    // handlers see an empty value instead.
    if (is_option_arg(value))
        value.clear();
    // The first handler to return something other than 0 wins and later ones are not asked, so the
    // order of the list decides who gets a shared name.
    for (const OptionHandler& handler : handlers)
        if (const int used = handler(option, value); used != 0)
            return used;
    return 0;
}

} // namespace

void parse_commandline(std::span<const std::string> arguments, std::span<const OptionHandler> handlers) {
    // An empty argument ends the loop, and those after it are neither offered nor kept. The test
    // with < also stops a handler that returned 2 for the last argument.
    for (std::size_t i = 0; i < arguments.size() && !arguments[i].empty();) {
        // With "-log", "out", "game" the first round uses 2 arguments, and the second finds no
        // option in "game" and keeps it.
        const int used = offer_option(arguments.subspan(i), handlers);
        if (used == 0)
            cmdline_args.push_back(arguments[i++]);
        else
            i += used;
    }
}

bool is_option_arg(std::string& argument) {
    if (!argument.starts_with('-'))
        return false;
    // A lone "-" becomes an empty string and still counts as an option; "---x" becomes "-x".
    argument.erase(0, argument.starts_with("--") ? 2 : 1);
    return true;
}

int common_cmdline_option(std::string_view option, std::string_view value, const BackendHelp& backend) {
    // quit_with_text() does not return, so neither this branch nor the next needs a count.
    if (option == "v" || option == "version")
        quit_with_text(version_text());
    if (option == "?" || option == "help")
        quit_with_text(help_text(backend));
    if (option != "log")
        return 0;
    choose_log_folder(value);
    // Two arguments: the option and its folder.
    return 2;
}

int upgrade_cmdline_option(std::string_view option, std::string_view /*value*/) {
    if (option == "time-upgrade")
        time_upgrade = true;
    else if (option == "full-upgrade")
        full_upgrade = true;
    else
        return 0;
    // The value was not used, so the next argument gets its own turn in the loop.
    return 1;
}

std::string absolute_path(std::string_view path, bool add_separator) {
    const std::string result = path_is_absolute(path) ? std::string(path) : path_join(startup_folder, path);
    return add_separator ? path_with_separator(result) : result;
}
