// What scripts ask of the world, carried out once they have all had their turn.
#pragma once

#include <optional>

struct PendingWorldActions {
    int text_box = 0; // box 0 cannot be asked for
    std::optional<int> door;
    std::optional<int> battle_formation;
    bool map_changed = false;
    std::optional<int> npc_use;   // an instance slot
    std::optional<int> load_slot; // left to the main loop; menus and debug keys set it too
};

extern PendingWorldActions pending_world_actions;

// Carries out and clears all but the load. Scripts that this starts run from the next tick on.
void perform_world_actions();
