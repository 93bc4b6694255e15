// The party's inventory, and its two blocks in saved games of the old format.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

constexpr int inventory_slot_count = 600;
constexpr int max_stack_count = 99;
constexpr std::string_view empty_slot_caption = "           ";

struct InventorySlot {
    bool used = false;
    int item = 0; // the item and the count linger in a slot that is no longer used
    int count = 0;
    std::string caption{empty_slot_caption};

    bool operator==(const InventorySlot&) const = default;
};

using Inventory = std::array<InventorySlot, inventory_slot_count>;

void CleanInventory(Inventory& inventory);

// These start at `position` and advance it past the block. Values outside the buffer read as 0 and are not
// written.

// The older block: the first 198 slots, one word each. Its captions are not read.
void DeserInventory8Bit(Inventory& inventory, int& position, std::span<const int> buffer);
void SerInventory8Bit(const Inventory& inventory, int& position, std::span<int> buffer);

constexpr int to_last_slot = -1;

// The newer block: an item and a count for each slot from `first` to `last`.
void DeserInventory16Bit(Inventory& inventory, int& position, std::span<const int> buffer, int first,
                         int last);
void SerInventory16Bit(const Inventory& inventory, int& position, std::span<int> buffer, int first, int last);
