// A hash table that links items it does not own, through a HashLink member of the item.
#pragma once

#include <cstdint>
#include <vector>

template <typename Item>
struct HashLink {
    std::uint32_t hash = 0; // set by the user before the item is added
    Item* next = nullptr;
    Item** back = nullptr; // whatever points at this item
};

template <typename Item, HashLink<Item> Item::*member>
struct ChainedHashTable {
    using Pointer = Item*;
    static HashLink<Item>& link(Item& item) { return item.*member; }

    int count = 0;
    std::vector<Item*> buckets;
    bool (*compare)(const Item& item, const void* argument) = nullptr; // tells equal hashes apart
};

template <typename Table>
void hashtable_init(Table& table, int bucket_count) {
    table = {};
    table.buckets.resize(bucket_count);
}

template <typename Table>
void hashtable_destroy(Table& table) {
    table = {};
}

template <typename Table>
void hashtable_add(Table& table, auto& item) {
    auto& link = Table::link(item);
    auto& head = table.buckets[link.hash % table.buckets.size()];
    link.next = head;
    link.back = &head;
    if (head)
        Table::link(*head).back = &link.next;
    head = &item;
    ++table.count;
}

template <typename Table>
void hashtable_remove(Table& table, typename Table::Pointer item) {
    if (!item || !Table::link(*item).back)
        return;
    auto& link = Table::link(*item);
    *link.back = link.next;
    if (link.next)
        Table::link(*link.next).back = link.back;
    link = {.hash = link.hash};
    --table.count;
}

// The most recently added match, or null.
template <typename Table>
typename Table::Pointer hashtable_find(const Table& table, std::uint32_t hash,
                                       const void* argument = nullptr) {
    if (table.buckets.empty())
        return nullptr;
    for (auto item = table.buckets[hash % table.buckets.size()]; item; item = Table::link(*item).next)
        if (Table::link(*item).hash == hash &&
            (!argument || !table.compare || table.compare(*item, argument)))
            return item;
    return nullptr;
}

// Start with bucket 0 and a null item, and pass both back for the next; null after the last.
template <typename Table>
auto hashtable_iter(const Table& table, std::size_t& bucket, typename Table::Pointer item) {
    auto next = item ? Table::link(*item).next : nullptr;
    while (!next && bucket < table.buckets.size())
        next = table.buckets[bucket++];
    return next;
}
