/*
 * Starts the program once, then repeats choosing, opening, playing and closing a game. A
 * preselected game ends the program when it closes; otherwise the screen, the sounds and the
 * temporary folders are cleared for the next choice. Start-up must come first, since it reads the
 * options and opens the graphics and audio layers.
 */
#include "world/program.h"

#include "foundation/clock.h"
#include "foundation/command_line.h"
#include "foundation/debug_log.h"
#include "foundation/game_paths.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/random.h"
#include "foundation/temp_folder.h"
#include "foundation/version.h"
#include "graphics/audio/audio.h"
#include "graphics/backends/backend_selection.h"
#include "graphics/graphics_layer.h"
#include "graphics/pages.h"
#include "graphics/widgets/fades.h"
#include "menus/tools/help_files.h"
#include "script/errors.h"
#include "world/backdrop.h"
#include "world/current_song.h"
#include "world/game_lifecycle.h"
#include "world/game_opening.h"
#include "world/game_selection.h"
#include "world/hooks.h"
#include "world/shutdown.h"
#include "world/working_files.h"

#include <array>

namespace {

void read_options(std::span<const std::string> arguments) {
    const std::array<OptionHandler, 5> handlers = {
        gfx_parse_option,
        gfx_backend_option,
        [](std::string_view option, std::string_view value) {
            // The common handler also takes the backends' help text, so a lambda fits it to the
            // two arguments of the table.
            return common_cmdline_option(option, value, gfx_backend_help());
        },
        upgrade_cmdline_option,
        errlvl_option,
    };
    parse_commandline(arguments, handlers);
}

void start_up(std::span<const std::string> arguments) {
    install_hooks();
    start_debug_log();
    debug_note(version_banner());
    debug_note("{} {}", date_text(), time_text());
    seed_random(now_microseconds());
    startup_folder = current_folder();

    // An empty list has neither a program name nor options, and taking the rest after its first
    // element would be undefined.
    if (!arguments.empty()) {
        exe_name = path_without_extension(path_filename(arguments.front()));
        read_options(arguments.subspan(1));
    }
    find_documents_folder();
    temp_folder = temp_folder_name();
    // Follows the options, since these include the graphics backend.
    gfxlayer_init();
    audio_init();
}

void return_to_browser() {
    empty_temp_folders();
    screen_fadeout();
    stop_current_song();
    sound_freeall();
    for (int page = 0; page <= backdrop_page; ++page)
        page_fill(page);
    game_file.clear();
}

} // namespace

void run_program(std::span<const std::string> arguments) {
    start_up(arguments);
    for (;;) {
        prepare_for_game_choice();
        const GameSource source = choose_game();
        open_game(source);
        play_game();
        close_game();
        // The call below does not return, so the browser comes back only after a game that was
        // chosen there.
        if (source == GameSource::preselected)
            shut_down_program(ExitFade::to_black, 0);
        return_to_browser();
    }
}
