// The party's stacks of items. Callers refresh the item tags afterwards.
#pragma once

#include "gamedata/inventory_blocks.h"

#include <span>

extern Inventory inventory;

constexpr int max_gold = 2'000'000'000;

// Keeps the party's money within 0..max_gold.
void add_gold(int amount);

// Games may shorten the inventory; the slots past this one are never searched or filled.
int last_inventory_slot();

// What does not fit is lost.
void add_inventory_items(int item_plus_one, int count);
void delete_inventory_items(int item_plus_one, int count);
int count_inventory_item(int item_plus_one);

// Takes one item; true when that emptied the slot.
bool consume_inventory_slot(int slot);

void update_inventory_caption(int slot);

// Those of all slots, reading each item's name once.
void update_inventory_captions();

// The flags are the calling screen's own, one for each slot, and travel with the stacks.
void swap_inventory_slots(int a, int b, std::span<bool> usable, std::span<bool> kept);
