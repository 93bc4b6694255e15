// Putting items on heroes and taking them off. Callers refresh the item tags afterwards.
#pragma once

// What an emptied weapon slot gets.
enum class Reequip { nothing, default_weapon };

// The place must be empty. The default weapon (an item + 1) is the hero's own and never passes through the
// inventory; the result tells whether that was the item.
bool equip_item(int item_plus_one, int slot, int place, int default_weapon);

void unequip_slot(int slot, int place, int default_weapon, Reequip reequip);
