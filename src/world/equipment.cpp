/*
 * Moves an item between the inventory and a hero's equipment and carries its stat bonuses along.
 * Equipping adds the bonuses and then applies the caps; unequipping subtracts them and may put the
 * default weapon back by calling equip_item(). Equipment places and item arguments hold the item
 * number plus one, with 0 for an empty place.
 */
#include "world/equipment.h"

#include "foundation/numbers.h"
#include "gamedata/items.h"
#include "world/inventory.h"
#include "world/party.h"

#include <algorithm>

namespace {

// HP and MP keep their current value unless the new maximum is lower: 55 of 60 becomes 50 of 50
// after a change of -10, and 55 of 70 after +10. The current value of any other stat simply
// follows its maximum.
void change_maximum(HeroState& hero, int stat, int change) {
    hero.max[stat] = saturate_to_int32(std::int64_t{hero.max[stat]} + change);
    hero.cur[stat] = is_hp_or_mp(stat) ? std::min(hero.cur[stat], hero.max[stat]) : hero.max[stat];
}

bool is_own_weapon(int item_plus_one, int place, int default_weapon) {
    return place == weapon_slot && item_plus_one == default_weapon;
}

} // namespace

bool equip_item(int item_plus_one, int slot, int place, int default_weapon) {
    const ItemDef item = load_item(wrapping_sub(item_plus_one, 1));
    HeroState& hero = hero_states[slot];
    for (int stat = 0; stat < stat_count; ++stat) {
        change_maximum(hero, stat, item.bonuses[stat]);
        // Both columns need the cap, since change_maximum() may just have copied an uncapped
        // maximum into the current value.
        hero.cur[stat] = capped_stat(stat, hero.cur[stat]);
        hero.max[stat] = capped_stat(stat, hero.max[stat]);
    }
    if (place == weapon_slot) {
        hero.wep = item.weapon;
        // The first battle menu entry comes from the weapon's attack and is at least 1.
        battle_menus[slot][0] = std::max(item.weapon_attack_plus_one, 1);
    }
    equipment[slot][place] = item_plus_one;

    if (is_own_weapon(item_plus_one, place, default_weapon))
        return true;
    delete_inventory_items(item_plus_one, 1);
    return false;
}

void unequip_slot(int slot, int place, int default_weapon, Reequip reequip) {
    const int item_plus_one = equipment[slot][place];
    if (item_plus_one <= 0)
        return;
    // The whole bonus goes, even if a cap swallowed part of it: saves hold no uncapped value.
    const ItemDef item = load_item(item_plus_one - 1);
    // With a cap of 99, a stat of 95 that took a bonus of 10 stands at 99 and drops to 89 here.
    for (int stat = 0; stat < stat_count; ++stat)
        change_maximum(hero_states[slot], stat, -item.bonuses[stat]);

    if (!is_own_weapon(item_plus_one, place, default_weapon))
        add_inventory_items(item_plus_one, 1);
    // The place is emptied before the default weapon goes in, because equip_item() does not take
    // off what it replaces.
    equipment[slot][place] = 0;
    if (place == weapon_slot && reequip == Reequip::default_weapon)
        equip_item(default_weapon, slot, place, default_weapon);
}
