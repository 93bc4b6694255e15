// Inert stand-ins for the scripts, battles and screens that are still to be built, grouped by header.
// Whoever builds a header deletes its group; the last one deletes this file and its line in CMakeLists.txt.

#include "battle/battle_loop.h"
#include "foundation/debug_log.h"
#include "foundation/os_services.h"
#include "menus/saves/save_slots.h"
#include "menus/saves/slot_picker.h"

// battle/battle_loop.h
int last_formation = -1;
BattleOutcome run_battle(int formation) {
    last_formation = formation;
    return BattleOutcome::won;
}

// menus/saves/save_slots.h
void init_save_paths() {}
bool savegame(int) {
    return false;
}
void loadgame(int) {}
bool save_slot_used(int) {
    return false;
}
bool save_slot_loadable(int) {
    return false;
}
int count_used_save_slots() {
    return 0;
}

// menus/saves/slot_picker.h
int last_save_slot = 0;
int pick_save_slot(PickerMode) {
    return picked_no_slot;
}
