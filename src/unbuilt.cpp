// Inert stand-ins for the scripts, battles and screens that are still to be built, grouped by header.
// Whoever builds a header deletes its group; the last one deletes this file and its line in CMakeLists.txt.

#include "battle/battle_loop.h"
#include "foundation/debug_log.h"
#include "foundation/os_services.h"

// battle/battle_loop.h
int last_formation = -1;
BattleOutcome run_battle(int formation) {
    last_formation = formation;
    return BattleOutcome::won;
}

