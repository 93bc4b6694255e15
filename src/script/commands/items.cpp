// Commands for the inventory, equipment and the use of items.

#include "gamedata/items.h"

#include "menus/party/item_use.h"
#include "script/argument_checks.h"
#include "script/commands/families.h"
#include "script/commands/silent_checks.h"
#include "script/errors.h"
#include "script/world_actions.h"
#include "world/equipment.h"
#include "world/inventory.h"
#include "world/tags.h"

#include <fmt/format.h>

namespace {

// Lets scripts give, take, equip and use items. Scripts and inventory slots number items from 0,
// while equipment, default weapons and the functions that add, count or equip items use the number
// plus one, so most commands convert on the way. Commands that change the inventory or equipment
// finish with set_item_tags to keep the tags in step. Using an item may also leave a text box in
// pending_world_actions.
constexpr int no_item = -1;

// The inventory by item.

void getitem(int item, int count) {
    if (!check_item_id_arg(item) || count < 1)
        return;
    add_inventory_items(wrapping_add(item, 1), count);
    set_item_tags();
}

void deleteitem(int item, int count) {
    if (!check_item_id_arg(item) || count < 1)
        return;
    delete_inventory_items(wrapping_add(item, 1), count);
    set_item_tags();
}

// The item is not checked here. wrapping_add keeps the largest int from overflowing.
int count_in_inventory(int item) {
    return count_inventory_item(wrapping_add(item, 1));
}

// The inventory by slot.

void note_slot_changed(int slot) {
    update_inventory_caption(slot);
    set_item_tags();
}

int itemidinslot(int slot) {
    if (!check_item_slot_arg(slot))
        return 0;
    // An empty slot gives -1, while a slot that fails its check gives 0.
    return inventory[slot].used ? inventory[slot].item : no_item;
}

void setiteminslot(int slot, int item) {
    if (!check_item_slot_arg(slot))
        return;
    InventorySlot& stack = inventory[slot];
    // Item -1 empties the slot. Another item takes over the count of the old stack, but at least
    // 1: a count of 5 stays 5 and a count of 0 becomes 1.
    if (item == no_item)
        stack = {};
    else if (check_item_id_arg(item))
        stack = {.used = true, .item = item, .count = max_int(stack.count, 1)};
    note_slot_changed(slot);
}

int itemcountinslot(int slot) {
    return check_item_slot_arg(slot) && inventory[slot].used ? inventory[slot].count : 0;
}

void setitemcountinslot(int slot, int count) {
    if (!check_item_slot_arg(slot))
        return;
    InventorySlot& stack = inventory[slot];
    // Zero is handled before the range check, which starts at 1 and would refuse it.
    if (count == 0) {
        stack = {};
    } else if (script_arg_check(count, 1, max_stack_count, "count")) {
        // A count cannot start a stack, because an empty slot has no item to count.
        if (stack.used)
            stack.count = count;
        else
            Scripterr(fmt::format("set item count in slot: can't set count for empty slot {}", slot),
                      error_level::bad_argument);
    }
    note_slot_changed(slot);
}

// Equipment.

// Scripts count the places on a hero from 1.
int equipment_place(int place_plus_one) {
    // Place 1 becomes 0, and a number out of range means the nearest place, so the result can
    // index equipment.
    return clamp_int(place_plus_one, 1, equipment_slot_count) - 1;
}

void unequip(int slot, int place_plus_one) {
    if (valid_party_slot(slot))
        unequip_slot(slot, equipment_place(place_plus_one), hero_states[slot].def_wep,
                     Reequip::default_weapon);
    set_item_tags();
}

void forceequip(int slot, int place_plus_one, int item) {
    if (check_party_slot_arg(slot) && check_item_id_arg(item)) {
        const int place = equipment_place(place_plus_one);
        // The place is emptied with no fallback weapon, because the next line fills it.
        unequip_slot(slot, place, hero_states[slot].def_wep, Reequip::nothing);
        equip_item(wrapping_add(item, 1), slot, place, hero_states[slot].def_wep);
    }
    set_item_tags();
}

int checkequipment(int slot, int place_plus_one) {
    // An empty place holds 0 and gives -1, while a bad party slot gives 0.
    return valid_party_slot(slot) ? wrapping_sub(equipment[slot][equipment_place(place_plus_one)], 1) : 0;
}

EquipKind equipwhere(int slot, int item) {
    if (!check_item_id_arg(item) || !check_party_slot_arg(slot) || !slot_has_hero(slot))
        return EquipKind::none;
    const ItemDef definition = load_item(item);
    // party_slots holds the hero plus one. The check for a hero above keeps an empty slot from
    // being looked up as hero -1.
    return can_equip(definition, party_slots[slot] - 1) ? definition.equip_kind : EquipKind::none;
}

int getdefaultweapon(int slot) {
    return valid_party_slot(slot) ? wrapping_sub(hero_states[slot].def_wep, 1) : 0;
}

// A hero who holds the old default weapon gets the new one; any other weapon stays in hand.
void setdefaultweapon(int slot, int item) {
    if (!check_party_slot_arg(slot) || !check_item_id_arg(item))
        return;
    const int new_default = wrapping_add(item, 1);
    // The old default and the weapon in hand are both noted before the lines below change them.
    const int old_default = hero_states[slot].def_wep;
    const int held = equipment[slot][weapon_slot];

    hero_states[slot].def_wep = new_default;
    unequip_slot(slot, weapon_slot, old_default, Reequip::nothing);
    // With old default 4 and new default 9, a hero holding 4 is given 9, and a hero holding 6 gets
    // 6 back.
    equip_item(held == old_default ? new_default : held, slot, weapon_slot, new_default);
    set_item_tags();
}

// Using items.

bool conclude_use(ItemOutcome outcome) {
    // Without a text box, one that is already pending stays as it is.
    if (outcome.text_box > 0)
        pending_world_actions.text_box = outcome.text_box;
    return outcome.used;
}

bool useitem(int item) {
    return check_item_id_arg(item) && conclude_use(use_item_outside_battle(item));
}

bool useiteminslot(int slot) {
    if (!check_item_slot_arg(slot))
        return false;
    const ItemOutcome outcome = use_inventory_slot(slot);
    // The tags are set again just when the use emptied the slot.
    if (outcome.emptied)
        set_item_tags();
    return conclude_use(outcome);
}

// The command called inventory is bound to count_in_inventory, as inventory is already the name of
// the slots.
constexpr Command commands[] = {
    command<getitem>("getitem"),
    command<deleteitem>("deleteitem"),
    command<count_in_inventory>("inventory"),
    command<itemidinslot>("itemidinslot"),
    command<setiteminslot>("setiteminslot"),
    command<itemcountinslot>("itemcountinslot"),
    command<setitemcountinslot>("setitemcountinslot"),
    command<unequip>("unequip"),
    command<forceequip>("forceequip"),
    command<checkequipment>("checkequipment"),
    command<equipwhere>("equipwhere"),
    command<getdefaultweapon>("getdefaultweapon"),
    command<setdefaultweapon>("setdefaultweapon"),
    command<useitem>("useitem"),
    command<useiteminslot>("useiteminslot"),
};

} // namespace

CommandFamily item_commands() {
    return commands;
}
