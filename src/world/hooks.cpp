/*
 * Fills the hook tables of the foundation and graphics layers with functions from the layers
 * above, so that lower code can reach them without including their headers.
 */
#include "world/hooks.h"

#include "foundation/hooks.h"
#include "gamedata/default_palettes.h"
#include "gamedata/general_data.h"
#include "graphics/error_screen.h"
#include "graphics/hooks.h"
#include "script/errors.h"
#include "script/slice_handles.h"
#include "world/game_opening.h"
#include "world/shutdown.h"

void install_hooks() {
    foundation_hooks.fatal_error = show_fatal_error_screen;

    graphics_hooks.shut_down_program = [](int exit_code) { shut_down_program(ExitFade::none, exit_code); };
    graphics_hooks.script_error = script_error_prefixed;
    graphics_hooks.slice_handle_entry = plotslice_entry;
    graphics_hooks.slice_handle_freed = note_plotslice_freed;
    graphics_hooks.default_palette = get_default_palette;
    // Reads gen at each call rather than once at installation, so the answer follows the general
    // data as games are opened and left.
    graphics_hooks.joystick_enabled = [] { return gen[gen_word::joystick_enabled] != 0; };
    graphics_hooks.enable_joystick = [] { gen[gen_word::joystick_enabled] = 1; };
    graphics_hooks.restore_game_colors = load_game_colors;
}
