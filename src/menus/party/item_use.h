// Using an item outside battle: teaching its spell, applying its attack or asking for its text box.
#pragma once

#include <string_view>

struct ItemDef;

bool usable_outside_battle(const ItemDef& item);

struct ItemOutcome {
    bool used = false;
    int text_box = 0;     // for the caller to show; 0 for none
    bool emptied = false; // The last of the stack has gone.
};

// Takes nothing from the inventory. The target picker shows the caption, or else the item's name.
ItemOutcome use_item_outside_battle(int item, std::string_view caption = {});

// A consumable item that did something is used up.
ItemOutcome use_inventory_slot(int slot);
