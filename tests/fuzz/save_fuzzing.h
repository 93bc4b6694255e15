// What the fuzz targets of the two save formats share.
#pragma once

#include "menus/saves/save_files.h"
#include "menus/saves/save_preview.h"
#include "menus/saves/save_slots.h"
#include "script/instances.h"
#include "support/full_save.h"
#include "support/play.h"
#include "support/scratch.h"
#include "world/game_lifecycle.h"
#include "world/hero_movement.h"
#include "world/npc_movement.h"
#include "world/vehicles.h"

#include <cstdlib>

// Previews and loads slot 0, plays on, and expects to be able to save the result.
inline void play_from_first_slot(Play& game, std::size_t input_size) {
    get_save_slot_preview(0);
    game.start([] { load_during_play(0); });
    while (game.busy())
        game.press(Key::escape);

    start_leader_step(Direction::right);
    for (int tick = 0; tick < 8; ++tick) {
        if (vehicle_state.active)
            update_vehicle();
        main_move_heroes();
        tick_npcs();
    }
    loadglobalvars(0, 1020, 1030);

    // Drawing and saving take far longer than all the rest.
    if (input_size % 8 != 0)
        return;
    game.tick();
    if (game.exit_code() || !write_save_document(1))
        std::abort();
    erase_save_slot(1);
    saveglobalvars(0, 0, 9);
}
