/*
 * Compares the numbers of a save with the limits in the open game's general data. check_playable()
 * judges a summary and changes nothing in it, while repair_loaded_game() works on the running
 * game's own variables and so needs the save to have been read into them. The repairs share one
 * pattern: a valid value passes silently, a bad one is reported and then replaced by 0, a default
 * or a value in range.
 */
#include "menus/saves/save_checks.h"

#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "graphics/sprite_types.h"
#include "menus/saves/save_problems.h"
#include "world/hero_movement.h"
#include "world/inventory.h"
#include "world/npc_movement.h"
#include "world/vehicles.h"

#include <algorithm>

namespace {

// The word holds the highest number in use, not a count: with 9 there, 0 to 9 pass and 10 does
// not.
bool game_has(int last_word, int number) {
    return in_range_int(number, 0, gen[last_word]);
}

void drop_unknown_id(int& plus_one, int last_word, std::string_view complaint) {
    // With last id 9, a held 11 means id 10, which is reported and becomes 0. Wrapping keeps the
    // lowest int from overflowing.
    const int id = wrapping_sub(plus_one, 1);
    if (plus_one == 0 || game_has(last_word, id))
        return;
    rsav_error(complaint, id);
    plus_one = 0;
}

void drop_unknown_item(int& plus_one) {
    drop_unknown_id(plus_one, gen_word::last_item, "invalid item id");
}

void drop_unknown_attack(int& plus_one) {
    drop_unknown_id(plus_one, gen_word::last_attack, "invalid attack id");
}

void clamp_reporting(int& value, int lowest, int highest, std::string_view complaint) {
    if (in_range_int(value, lowest, highest))
        return;
    rsav_error(complaint, value);
    value = clamp_int(value, lowest, highest);
}

void repair_picture(int type, int& picture) {
    if (picture == 0 || game_has_picture(type, picture))
        return;
    rsav_error("invalid picture", picture);
    picture = 0;
}

void repair_direction(Direction& direction) {
    const int number = static_cast<int>(direction);
    direction = wrap_direction(number);
    if (static_cast<int>(direction) != number)
        rsav_error("invalid direction", number);
}

void repair_party_slot(int slot) {
    drop_unknown_id(party_slots[slot], gen_word::last_hero, "invalid hero id");
    HeroState& hero = hero_states[slot];
    repair_picture(sprite_type::weapon, hero.wep.picture);
    repair_picture(sprite_type::hero, hero.in_battle.picture);
    repair_picture(sprite_type::walkabout, hero.walkabout.picture);
    drop_unknown_item(hero.def_wep);
    for (int& item : equipment[slot])
        drop_unknown_item(item);
    for (int& choice : battle_menus[slot]) {
        // Other choices stand for items, spell lists or nothing, and hold no id to check.
        if (choice > 0)
            drop_unknown_attack(choice);
    }
    for (SpellList& list : spell_lists[slot]) {
        for (int& attack : list)
            drop_unknown_attack(attack);
    }
}

void repair_party() {
    // Asked before the slots are repaired, since dropping heroes may empty the active party. A
    // save that had no active hero from the start is left that way.
    const bool had_active_hero = count_active_heroes() > 0;
    for (int slot = 0; slot < party_slot_count; ++slot)
        repair_party_slot(slot);
    if (had_active_hero)
        fill_empty_active_party();
}

void repair_inventory() {
    clamp_reporting(gen[gen_word::inventory_size], 0, inventory_slot_count - 1, "invalid inventory size");
    for (InventorySlot& stack : inventory) {
        if (stack.used && !game_has(gen_word::last_item, stack.item)) {
            rsav_error("invalid item id", stack.item);
            stack = {};
        }
        // Asked anew, as the stack may just have been emptied.
        if (stack.used)
            clamp_reporting(stack.count, 1, max_stack_count, "invalid item count");
    }
    update_inventory_captions();
}

// What the argument means depends on the mode: a place in the heroes' trail, an NPC slot or a
// direction. Other modes accept anything.
bool camera_argument_is_valid(int argument) {
    switch (camera_mode()) {
    case CameraMode::follow_hero:
        return valid_index(hero_x, argument);
    case CameraMode::follow_npc:
        return valid_index(npc_slots(), argument);
    case CameraMode::pan:
        return in_range_int(argument, 0, direction_count - 1);
    default:
        return true;
    }
}

void repair_camera() {
    int& argument = gen[gen_word::camera_arguments];
    if (camera_argument_is_valid(argument))
        return;
    rsav_error("invalid camera argument", argument);
    set_camera_mode(CameraMode::follow_hero);
    argument = trail_slot(leader);
}

void repair_vehicle(VehicleState& ride) {
    // A negative id passes, as it names no vehicle. Resetting comes first so that the checks below
    // see the cleared ride.
    if (ride.id > gen[gen_word::last_vehicle]) {
        rsav_error("invalid vehicle id", ride.id);
        reset_vehicle_state(ride);
    }
    // A ride without its NPC is brought to an orderly end once the map has been entered.
    if (ride.active && !valid_index(npc_slots(), ride.npc)) {
        rsav_error("invalid vehicle npc", ride.npc);
        ride.npc = no_npc;
    }
    if (ride.ahead)
        ride.dismount_point = pixel_of(leader_tile());
}

} // namespace

bool game_has_hero(int hero_plus_one) {
    return hero_plus_one > 0 && game_has(gen_word::last_hero, hero_plus_one - 1);
}

bool game_has_picture(int sprite_type, int picture) {
    return game_has(sprite_types[sprite_type].count_index, picture);
}

bool check_playable(const SaveSummary& save) {
    if (!game_has(gen_word::last_map, save.map)) {
        rsav_error("invalid map number", save.map);
        return false;
    }
    // One known hero in any slot is enough.
    const bool has_hero = std::ranges::any_of(save.party, game_has_hero, &SavedHero::id_plus_one);
    if (!has_hero)
        rsav_error("the party has no hero of this game");
    return has_hero;
}

void repair_loaded_game() {
    for (Direction& direction : hero_dir)
        repair_direction(direction);
    for (NPCInst& npc : npc_slots())
        repair_direction(npc.dir);
    repair_camera();
    repair_party();
    repair_inventory();
    repair_vehicle(vehicle_state);
}
