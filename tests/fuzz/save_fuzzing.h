// What the fuzz targets of the two save formats share.
#pragma once

#include "menus/saves/save_slots.h"
#include "script/instances.h"
#include "support/full_save.h"
#include "support/play.h"
#include "support/scratch.h"
#include "world/party.h"

#include <cstdlib>

// Its saves are "game.saves" and "game.sav". It starts in the slot picker when there is one to load.
inline std::string write_fuzzed_game() {
    GameDef game = game_for_saving();
    set_preference(game, Preference::skip_load_menu, false);
    return write_game(game, scratch_path("game.rpgdir"));
}

// Previews and loads slot 0, plays on from it, and expects to be able to save the result.
inline void play_from_first_slot(const std::string& game_path) {
    Play game(game_path);
    game.press({Key::enter, Key::escape, Key::escape, Key::right, Key::space, Key::down});
    game.tick(3);
    if (game.exit_code())
        std::abort();
    loadglobalvars(0, 0, global_var_count - 1);
    if (slot_has_hero(0) && !(savegame(1) && save_slot_loadable(1)))
        std::abort();
    erase_save_slot(1);
    saveglobalvars(0, 0, 9);
}
