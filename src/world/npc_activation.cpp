/*
 * Finds the NPC that the leader can use and carries out its effects in a fixed order: item,
 * facing, one-time tag, script, vehicle, text box. The tags are brought up to date after that, so
 * visibility follows the outcome of the use itself, unless a text box is still showing. An NPC is
 * hidden by making its id negative, which keeps its definition number for when the tags let it
 * return.
 */
#include "world/npc_activation.h"

#include "foundation/numbers.h"
#include "script/instances.h"
#include "script/npc_references.h"
#include "world/hero_movement.h"
#include "world/inventory.h"
#include "world/npc_movement.h"
#include "world/tags.h"
#include "world/text_box.h"
#include "world/vehicles.h"

namespace {

bool is_between_tiles_on_one_axis(const NPCInst& npc) {
    return (npc.x % tile_size == 0) != (npc.y % tile_size == 0);
}

MapPoint origin_of_step(MapPoint destination, Motion motion) {
    return crop_or_wrap_position(
        {destination.x + sign_of(motion.xgo) * tile_size, destination.y + sign_of(motion.ygo) * tile_size},
        tile_size);
}

// The motion that undoes what has been walked of a step.
int way_back(int go) {
    // If a tile were 20 units and 15 were left to go, 15 - 20 gives -5: the 5 already walked, the
    // other way.
    return wrapping_sub(go, sign_of(go) * tile_size);
}

// Accepts an NPC that stands on the target, is walking onto it, or is just leaving it. Only the
// last case changes the NPC: its step is reversed.
bool meet_at(NPCInst& npc, MapPoint target) {
    const Walker walker = npc_walker(npc);
    if (walker.at == target)
        return true;
    if (!is_between_tiles_on_one_axis(npc))
        return false;
    const MapPoint destination = crop_or_wrap_position(destination_of(walker), tile_size);
    if (destination == target)
        return true;
    if (origin_of_step(destination, walker.motion) != target)
        return false;
    set_npc_motion(npc, {way_back(npc.xgo), way_back(npc.ygo)});
    return true;
}

int one_time_tag(const NPCType& type) {
    return wrapping_add(first_one_time_tag, type.one_time_number);
}

// An NPC without a one-time number tests the first one-time tag, which only scripts can set.
bool belongs_on_map(const NPCType& type) {
    return check_tag_condition(type.tag1, true) && check_tag_condition(type.tag2, true) &&
           !check_tag_condition(one_time_tag(type), false);
}

} // namespace

int npc_ahead_of_leader() {
    const MapPoint target = step_ahead_wrapped(leader_position(), hero_dir[leader], tile_size, tile_size);
    for (int slot = 0; slot < npc_instance_count; ++slot) {
        NPCInst& npc = npc_instances[slot];
        const NPCType* type = shown_npc_type(npc);
        // meet_at() comes last because it can reverse a step; an NPC ruled out by the other tests
        // must walk on undisturbed.
        if (type && type->activation != NPCActivation::step_on && !npc.suspend_use && !riding_npc(slot) &&
            meet_at(npc, target))
            return slot;
    }
    return no_npc;
}

void activate_npc(NpcUse use, int slot) {
    if (!valid_index(npc_slots(), slot))
        return;
    NPCInst& npc = npc_instances[slot];
    const NPCType* type = shown_npc_type(npc);
    if (!type || (npc.suspend_use && use != NpcUse::script))
        return;

    if (type->item_plus_one > 0)
        add_inventory_items(type->item_plus_one, 1);
    // Cleared on each use, so that the facing of an earlier NPC does not linger.
    textbox_state.saved_facing.reset();
    if (use != NpcUse::script && type->facing != NPCFacing::keep_direction) {
        textbox_state.saved_facing = npc.dir;
        npc.dir = opposite(hero_dir[leader]);
    }
    if (type->one_time_number > 0)
        set_tag(one_time_tag(*type), true);
    if (type->script > 0)
        start_trigger(type->script, "NPC", {type->script_argument, npc_slot_reference(slot)});
    if (type->vehicle_plus_one > 0)
        board_vehicle(type->vehicle_plus_one - 1, slot);
    if (type->text_box > 0) {
        textbox_state.talking_npc = slot;
        start_textbox(type->text_box);
    }

    set_hero_tags();
    set_item_tags();
    // A speaker stays until its box closes.
    if (!textbox_showing)
        update_npc_visibility();
}

void update_npc_visibility() {
    for (NPCInst& npc : npc_slots()) {
        const int id = wrapping_abs(npc.id);
        if (id <= 0)
            continue;
        // Id 3 becomes -3 while its tags fail, and 3 again later. An id beyond the definitions is
        // hidden too.
        const bool shown = id <= size_of(npc_types) && belongs_on_map(npc_types[id - 1]);
        npc.id = shown ? id : -id;
    }
}
