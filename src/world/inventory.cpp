/*
 * Keeps the party's gold and its item stacks. Callers name an item by its number plus one, while a
 * slot stores the plain number, and adding, deleting and counting look no further than
 * last_inventory_slot(). Each slot carries its own caption, which the functions that change a
 * count rebuild.
 */
#include "world/inventory.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "gamedata/general_data.h"
#include "gamedata/items.h"
#include "gamedata/record_names.h"
#include "world/game_lifecycle.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <utility>

Inventory inventory;

namespace {

constexpr int slots_per_row = 3;
constexpr char count_marker = '\x01'; // fonts draw a small "times" sign here

// An unused slot may still hold its old item number, so the flag is tested as well.
bool holds(const InventorySlot& stack, int item_plus_one) {
    return stack.used && stack.item == wrapping_sub(item_plus_one, 1);
}

// Returns how many found no room.
int top_up(int slot, int count) {
    // With room for 3, a count of 5 adds 3 and returns 2.
    InventorySlot& stack = inventory[slot];
    const int added = std::min(count, saturate_to_int32(std::int64_t{max_stack_count} - stack.count));
    stack.count += added;
    update_inventory_caption(slot);
    return count - added;
}

std::string caption_of(std::string_view name, int count) {
    return fmt::format("{}{}{:2}", pad_string(name, " ", item_name_limit), count_marker, count);
}

} // namespace

void add_gold(int amount) {
    gold = static_cast<int>(clamp_int64(std::int64_t{gold} + amount, 0, max_gold));
}

// The setting names a last slot, which is extended to the end of its row of three: 3, 4 and 5 all
// give slot 5. Zero means every slot, and a negative setting still leaves slot 0.
int last_inventory_slot() {
    constexpr int last_possible = inventory_slot_count - 1;
    const int setting = gen[gen_word::inventory_size];
    if (setting == 0)
        return last_possible;
    const std::int64_t rows = (std::int64_t{setting} + slots_per_row) / slots_per_row;
    return static_cast<int>(clamp_int64(rows * slots_per_row - 1, 0, last_possible));
}

void add_inventory_items(int item_plus_one, int count) {
    if (item_plus_one < 1)
        return;
    // Existing stacks are filled before an empty slot is opened, so an item is not scattered
    // needlessly. What finds no room in either pass is dropped without notice to the caller.
    const int last = last_inventory_slot();
    for (int slot = 0; slot <= last && count > 0; ++slot) {
        if (holds(inventory[slot], item_plus_one) && inventory[slot].count < max_stack_count)
            count = top_up(slot, count);
    }
    for (int slot = 0; slot <= last && count > 0; ++slot) {
        if (!inventory[slot].used) {
            inventory[slot] = {.used = true, .item = item_plus_one - 1};
            count = top_up(slot, count);
        }
    }
}

void delete_inventory_items(int item_plus_one, int count) {
    const int last = last_inventory_slot();
    for (int slot = 0; slot <= last && count > 0; ++slot) {
        InventorySlot& stack = inventory[slot];
        if (!holds(stack, item_plus_one))
            continue;
        // Deleting 5 from stacks of 3 and 4 frees the first slot, carries 2 over and leaves 2 in
        // the second. The exchange sets count to zero, which ends the loop.
        if (count < stack.count) {
            stack.count -= std::exchange(count, 0);
        } else {
            count -= std::max(stack.count, 0);
            stack.used = false;
        }
        update_inventory_caption(slot);
    }
}

int count_inventory_item(int item_plus_one) {
    const int last = last_inventory_slot();
    std::int64_t total = 0;
    for (int slot = 0; slot <= last; ++slot) {
        if (holds(inventory[slot], item_plus_one))
            total += inventory[slot].count;
    }
    return saturate_to_int32(total);
}

bool consume_inventory_slot(int slot) {
    InventorySlot& stack = inventory[slot];
    // A stack whose count is zero or less is treated as a single item, so using it empties the
    // slot.
    stack.count = std::max(stack.count, 1) - 1;
    if (stack.count == 0)
        stack.used = false;
    update_inventory_caption(slot);
    return stack.count == 0;
}

void update_inventory_caption(int slot) {
    InventorySlot& stack = inventory[slot];
    stack.caption = stack.used ? caption_of(item_name(stack.item), stack.count) : empty_slot_caption;
}

void update_inventory_captions() {
    // Remembers names, so that each item is looked up once however many stacks hold it.
    std::map<int, std::string> names;
    for (InventorySlot& stack : inventory) {
        if (stack.used && !names.contains(stack.item))
            names[stack.item] = item_name(stack.item);
        stack.caption = stack.used ? caption_of(names[stack.item], stack.count) : empty_slot_caption;
    }
}

// The two spans run parallel to the inventory and must be swapped with it. Captions travel inside
// the slots and need no rebuilding.
void swap_inventory_slots(int a, int b, std::span<bool> usable, std::span<bool> kept) {
    std::swap(inventory[a], inventory[b]);
    std::swap(usable[a], usable[b]);
    std::swap(kept[a], kept[b]);
}
