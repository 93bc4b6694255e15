#include "script/world_actions.h"

#include "foundation/numbers.h"
#include "graphics/input/keyboard.h"
#include "world/doors.h"
#include "world/main_loop.h"
#include "world/map_entry.h"
#include "world/npc_activation.h"
#include "world/random_battles.h"
#include "world/text_box.h"

#include <utility>

PendingWorldActions pending_world_actions;

namespace {

// The screen stays dark for one frame more than after other battles, for the script to set the scene.
void fight(int formation) {
    fight_battle(formation);
    fade_in_pending = 3;
    pollkeys();
}

// A negative number asks for nothing.
std::optional<int> take(std::optional<int>& request) {
    const std::optional<int> number = std::exchange(request, std::nullopt);
    return number >= 0 ? number : std::nullopt;
}

} // namespace

void perform_world_actions() {
    PendingWorldActions& pending = pending_world_actions;
    if (const int box = std::exchange(pending.text_box, 0); box > 0)
        start_textbox(box);
    if (const auto door = take(pending.door))
        use_door_by_number(*door);
    if (const auto formation = take(pending.battle_formation))
        fight(*formation);
    if (std::exchange(pending.map_changed, false)) {
        enter_map();
        restart_random_battle_countdown();
    }
    if (const auto slot = take(pending.npc_use))
        activate_npc(NpcUse::script, *slot);
}
