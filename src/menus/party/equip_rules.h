// What a hero can wear, and changing it without losing an item. A place is one of the equipment slots.
#pragma once

#include "gamedata/stats.h"

#include <optional>
#include <vector>

// The inventory slots whose items the hero may wear in that place.
std::vector<int> equippable_slots(int slot, int place);

// In the calls below, no item stands for the bare place: empty, or the hero's own weapon.

// How the hero's maximum stats would change.
Stats equipment_preview(int slot, int place, std::optional<int> item);

// The item comes from the inventory. False, with nothing changed, when the old one would find no room there.
bool change_equipment(int slot, int place, std::optional<int> item);
