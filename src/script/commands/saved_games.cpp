// Commands that save and load the game. Scripts count the slots from 1.

#include "foundation/numbers.h"
#include "graphics/screen_palette.h"
#include "menus/saves/save_slots.h"
#include "menus/saves/slot_picker.h"
#include "script/commands/families.h"
#include "script/world_actions.h"
#include "world/game_lifecycle.h"

namespace {

constexpr bool is_script_slot(int slot_plus_one) {
    return in_range_int(slot_plus_one, 1, script_slot_count);
}

// The script sleeps until the load takes it away.
void request_load(int slot) {
    if (!save_slot_used(slot) || !save_slot_loadable(slot))
        return;
    pending_world_actions.load_slot = slot;
    script_wait();
}

void saveinslot(int slot_plus_one) {
    if (is_script_slot(slot_plus_one))
        savegame(slot_plus_one - 1);
}

// The player is told of a save that fails; the script gets the slot all the same.
int savemenu(bool save) {
    const int picked = pick_save_slot(PickerMode::save);
    if (picked >= 0 && save)
        savegame(picked);
    return picked + 1;
}

void loadfromslot(int slot_plus_one) {
    if (is_script_slot(slot_plus_one))
        request_load(slot_plus_one - 1);
}

int loadmenu(bool load) {
    const int picked = pick_save_slot(PickerMode::load);
    if (load && picked >= 0) {
        request_load(picked);
    } else if (load && picked == picked_exit) {
        quit_request = QuitRequest::load_menu_cancelled;
        script_wait();
        fade_to_rgb(0, 0, 0);
    }
    return picked + 1;
}

constexpr Command commands[] = {
    command<saveinslot>("saveinslot"),
    command<savemenu>("savemenu"),
    command("pickslotandsave", [] { return savemenu(true); }),
    command("lastsaveslot", [] { return last_save_slot; }),
    command<loadfromslot>("loadfromslot"),
    command<loadmenu>("loadmenu"),
};

} // namespace

CommandFamily saved_game_commands() {
    return commands;
}
