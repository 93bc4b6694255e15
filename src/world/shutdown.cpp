/*
 * Fades out if asked, closes the program's resources one by one and ends the process with the
 * given code.
 */
#include "world/shutdown.h"

#include "foundation/debug_log.h"
#include "foundation/program_end.h"
#include "foundation/value_stacks.h"
#include "graphics/audio/audio.h"
#include "graphics/graphics_layer.h"
#include "graphics/sprite_cache.h"
#include "graphics/widgets/fades.h"
#include "script/instances.h"
#include "world/foe_map.h"
#include "world/working_files.h"

void shut_down_program(ExitFade fade, int exit_code) {
    // Comes first because the fade needs the graphics layer.
    if (fade == ExitFade::to_black)
        screen_fadeout();
    close_foe_map();
    stack_destroy();
    free_script_value_stack();
    audio_close();
    remove_temp_folders();
    sprite_abandon_cache();
    gfxlayer_close();
    // A nonzero code skips the ending of the log.
    if (exit_code == 0)
        end_debug_log();
    end_program(exit_code);
}
