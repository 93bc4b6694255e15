/*
 * Lists what a hero can wear, previews the change in stats and carries out the swap between
 * equipment and inventory. Worn items are stored plus one, with 0 for an empty place, while
 * callers pass plain item numbers, so item 4 is worn as 5. Preview and swap both get the bare
 * place from bare_item_plus_one, so they agree on it.
 */
#include "menus/party/equip_rules.h"

#include "gamedata/items.h"
#include "menus/inventory_room.h"
#include "world/equipment.h"
#include "world/inventory.h"
#include "world/party.h"

namespace {

Stats bonuses_of(int item_plus_one) {
    return item_plus_one > 0 ? load_item(item_plus_one - 1).bonuses : Stats{};
}

// A hero's own weapon never passes through the inventory.
int bare_item_plus_one(int slot, int place) {
    return place == weapon_slot ? hero_states[slot].def_wep : 0;
}

} // namespace

std::vector<int> equippable_slots(int slot, int place) {
    std::vector<int> found;
    for (int index = 0; index <= last_inventory_slot(); ++index) {
        if (!inventory[index].used)
            continue;
        const ItemDef item = load_item(inventory[index].item);
        // Item kinds run one ahead of places: place 0 takes items of kind 1.
        if (static_cast<int>(item.equip_kind) == place + 1 && can_equip(item, party_slots[slot] - 1))
            found.push_back(index);
    }
    return found;
}

Stats equipment_preview(int slot, int place, std::optional<int> item) {
    const Stats gained = bonuses_of(item ? *item + 1 : bare_item_plus_one(slot, place));
    const Stats lost = bonuses_of(equipment[slot][place]);
    Stats changes;
    for (int stat = 0; stat < stat_count; ++stat)
        changes[stat] = capped_stat(stat, gained[stat] - lost[stat]);
    return changes;
}

bool change_equipment(int slot, int place, std::optional<int> item) {
    const int own_weapon = hero_states[slot].def_wep;
    const int bare = bare_item_plus_one(slot, place);
    const int worn = equipment[slot][place];

    // An old item that finds no room at once has to wait for the room that the new one leaves.
    const bool must_wait = worn > 0 && worn != bare && !goods_would_fit({{.item = worn - 1}});
    // Tries the room with the new item already taken out. The hero's own weapon is skipped, as it
    // is not in the inventory.
    const auto take_new_item = [&] {
        if (item && *item + 1 != bare)
            delete_inventory_items(*item + 1, 1);
    };
    if (must_wait && !goods_would_fit({{.item = worn - 1}}, take_new_item))
        return false;

    unequip_slot(slot, place, own_weapon, item ? Reequip::nothing : Reequip::default_weapon);
    if (item)
        equip_item(*item + 1, slot, place, own_weapon);
    // The old item goes in last, because only equipping the new one has made the room for it.
    if (must_wait)
        add_inventory_items(worn, 1);
    return true;
}
