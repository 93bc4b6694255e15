/*
 * Decides whether the command that a script sleeps on has finished, choosing the test by the id of
 * the script's current node. The tests look at the present state of heroes, NPCs, camera, text box
 * or keys, and only the plain countdown changes the instance. A wait that makes no sense is
 * reported and then ended, so that the script does not sleep for good.
 */
#include "script/wait_conditions.h"

#include "gamedata/command_ids.h"
#include "gamedata/general_data.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "script/errors.h"
#include "script/instance_stack.h"
#include "script/npc_references.h"
#include "world/hero_movement.h"
#include "world/npc_movement.h"
#include "world/random_battles.h"
#include "world/text_box.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

// True means that the wait is over, so callers can return this directly.
bool give_up(const std::string& reason) {
    Scripterr(reason, error_level::engine_fault);
    return true;
}

bool hero_is_still(int walker) {
    return hero_xgo[walker] == 0 && hero_ygo[walker] == 0;
}

bool npc_is_still(const NPCInst& npc) {
    return npc.xgo == 0 && npc.ygo == 0;
}

// Pan and focus are the modes that come to an end by themselves. A camera that follows a walker
// counts as still even while it moves.
bool camera_is_still() {
    return camera_mode() != CameraMode::pan && camera_mode() != CameraMode::focus;
}

// NPCs that are free to wander might never all stand still, so they count only while suspended.
bool all_is_still() {
    for (int walker = 0; walker < walker_count; ++walker)
        if (!hero_is_still(walker))
            return false;
    // Slots with an id of 0 or less are passed over, whatever motion they still hold.
    const auto walks_visibly = [](const NPCInst& npc) { return npc.id > 0 && !npc_is_still(npc); };
    return camera_is_still() &&
           !(suspended(Suspend::npcs) && std::ranges::any_of(npc_slots(), walks_visibly));
}

bool hero_has_stopped(int walker) {
    return valid_index(hero_xgo, walker) ? hero_is_still(walker)
                                         : give_up(fmt::format("waiting for nonexistant hero {}", walker));
}

// A reference that leads to no NPC counts as stopped, without a report, so the wait also ends if
// the NPC goes away.
bool npc_has_stopped(int reference) {
    const std::optional<int> slot = npc_ref_to_instance(reference);
    return !slot || npc_is_still(npc_instances[*slot]);
}

bool key_is_pressed(int code) {
    return keystate(code) > key_bit::down;
}

// Any number but that of a control stands for any key, and makes the key's scancode the result. A control
// that the joystick works counts as its first key.
bool key_has_come(int control) {
    // The order must match the numbering of Control, because an index into this array is cast to a
    // Control.
    const std::array keys = {control_keys.up,    control_keys.down,   control_keys.left,
                             control_keys.right, control_keys.use[0], control_keys.menu[0]};
    if (valid_index(keys, control))
        return pressed(Control{control});

    // Later finds replace earlier ones, so a key pressed on the keyboard wins over a control, and
    // the highest scancode wins among keys: with 30 and 57 both pressed the result is 57.
    std::optional<int> found;
    for (int each = 0; each < size_of(keys); ++each)
        if (pressed(Control{each}))
            found = scancode(keys[each]);
    for (int code = 1; code < scancode_count; ++code)
        if (key_is_pressed(code))
            found = code;
    // Without a key the register keeps what it held.
    script_return_value = found.value_or(script_return_value);
    return found.has_value();
}

} // namespace

bool wait_is_over(ScriptInstance& instance) {
    int& argument = instance.wait_argument;
    switch (instance.node.id) {
    case command_id("wait"):
        // The count drops before the test, so 3 lasts for three calls: 2 and 1 go on, 0 ends the
        // wait.
        argument = wrapping_sub(argument, 1);
        return argument < 1;
    case command_id("waitforall"):
        return all_is_still();
    case command_id("waitforhero"):
        return hero_has_stopped(argument);
    case command_id("waitfornpc"):
        return npc_has_stopped(argument);
    case command_id("waitforcamera"):
        return camera_is_still();
    case command_id("waitfortextbox"):
        return !textbox_showing || suspended(Suspend::box_advance);
    case command_id("waitforkey"):
        return key_has_come(argument);
    case command_id("waitforscancode"):
        return key_is_pressed(argument);

    // The world has acted by the next tick.
    case command_id("fightformation"):
        script_return_value = last_battle_result;
        return true;
    case command_id("usedoor"):
    case command_id("usenpc"):
    case command_id("teleporttomap"):
    case command_id("loadfromslot"): // A load ends all scripts, so this one has been refused.
    case command_id("loadmenu"):
        return true;

    case command_id("gameover"):
    case command_id("resetgame"):
        // No tick ends these waits, so the script never gets past the command.
        return false;
    default:
        return give_up(fmt::format("illegal wait substate {}", instance.node.id));
    }
}
