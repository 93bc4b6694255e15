/*
 * Moves the inventory between its slots and the two block forms of a saved game, which is a flat
 * buffer of integers. The older form packs a slot into one word and is read and written by
 * separate loops, while the newer one has a single loop for both directions. Each call leaves the
 * caller's position after its block, so blocks can be handled one after another.
 */
#include "gamedata/inventory_blocks.h"

#include "foundation/little_endian.h"
#include "gamedata/record_fields.h"

namespace {

// Offsets and sizes, in values of the buffer.
namespace older_block {
constexpr int marker = 0;
constexpr int stacks = 3;
constexpr int captions = 239;
constexpr int size = 2639;

constexpr int marker_value = 1;
constexpr int slot_count = 198;
constexpr int caption_size = 12;
} // namespace older_block

constexpr int no_item = -1;

// The low byte is the item + 1 and the high byte is the count, so 3 of item 4 become 3 * 256 + 5 =
// 773. An unused slot becomes 0, which is why the item is shifted by one. The bytes have room for
// items 0 to 254 and counts up to 255.
int packed_stack(const InventorySlot& slot) {
    return slot.used ? (slot.count & 0xFF) << 8 | (wrapping_add(slot.item, 1) & 0xFF) : 0;
}

// The reverse of packed_stack: 773 gives item 4 and count 3, and a low byte of 0 gives item -1,
// which marks the slot as unused.
void unpack_stack(int packed, InventorySlot& slot) {
    slot.item = (packed & 0xFF) - 1;
    slot.count = packed >> 8;
    slot.used = slot.item != no_item;
}

void newer_block_layout(RecordFields fields, Inventory& inventory, int& position, int first, int last) {
    // The range is cut to the real slots, and an empty range leaves the position alone. Slots 0 to
    // 2 advance it by 6.
    if (last == to_last_slot || last >= inventory_slot_count)
        last = inventory_slot_count - 1;
    for (int number = max_int(first, 0); number <= last; ++number) {
        InventorySlot& slot = inventory[number];
        // When writing, these values go out, so an unused slot is stored as -1 and 0 whatever
        // lingers in it. When reading, word() replaces them.
        int item = slot.used ? slot.item : no_item;
        int count = slot.used ? slot.count : 0;
        fields.word(position, item);
        fields.word(std::int64_t{position} + 1, count);
        position = wrapping_add(position, 2);
        slot.item = item;
        slot.count = max_int(count, 0);
        // The count alone decides whether a slot is used; a count of 0 or less empties it,
        // whatever the item.
        slot.used = count > 0;
    }
}

} // namespace

// The item and count stay behind, so two emptied inventories can still compare as unequal.
void CleanInventory(Inventory& inventory) {
    for (InventorySlot& slot : inventory) {
        slot.used = false;
        slot.caption = empty_slot_caption;
    }
}

void DeserInventory8Bit(Inventory& inventory, int& position, std::span<const int> buffer) {
    RecordFields fields = RecordFields::reader(buffer);
    for (int number = 0; number < older_block::slot_count; ++number) {
        int packed = 0;
        fields.word(std::int64_t{position} + older_block::stacks + number, packed);
        unpack_stack(packed, inventory[number]);
    }
    // The step covers the whole block, captions included, though only the stacks were read. Slots
    // from 198 on keep their contents.
    position = wrapping_add(position, older_block::size);
}

void SerInventory8Bit(const Inventory& inventory, int& position, std::span<int> buffer) {
    RecordFields fields = RecordFields::writer(buffer);
    const auto put = [&](int offset, int value) { fields.word(std::int64_t{position} + offset, value); };
    put(older_block::marker, older_block::marker_value);
    for (int number = 0; number < older_block::slot_count; ++number) {
        const InventorySlot& slot = inventory[number];
        put(older_block::stacks + number, packed_stack(slot));
        // A caption left in an unused slot is not saved; blanks take its place.
        const std::string_view caption = slot.used ? std::string_view(slot.caption) : empty_slot_caption;
        for (int i = 0; i < older_block::caption_size; ++i)
            put(older_block::captions + number * older_block::caption_size + i, uint8_at(caption, i));
    }
    position = wrapping_add(position, older_block::size);
}

void DeserInventory16Bit(Inventory& inventory, int& position, std::span<const int> buffer, int first,
                         int last) {
    newer_block_layout(RecordFields::reader(buffer), inventory, position, first, last);
}

void SerInventory16Bit(const Inventory& inventory, int& position, std::span<int> buffer, int first,
                       int last) {
    // The layout also assigns to the slots it writes, so it works on a copy.
    Inventory copy = inventory;
    newer_block_layout(RecordFields::writer(buffer), copy, position, first, last);
}
