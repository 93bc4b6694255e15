// A list that links items it does not own, through a ListLinks member of the item.
#pragma once

template <typename Item>
struct ListLinks {
    Item* next = nullptr;
    Item* prev = nullptr;
};

template <typename Item, ListLinks<Item> Item::*member>
struct DoubleLinkedList {
    using Pointer = Item*;
    static ListLinks<Item>& links(Item& item) { return item.*member; }

    int count = 0;
    Item* first = nullptr;
    Item* last = nullptr;
};

template <typename List>
void dlist_init(List& list) {
    list = {};
}

// A null `before` appends.
template <typename List>
void dlist_insert_before(List& list, typename List::Pointer before, auto& item) {
    auto& prev = before ? List::links(*before).prev : list.last;
    List::links(item) = {.next = before, .prev = prev};
    (prev ? List::links(*prev).next : list.first) = &item;
    prev = &item;
    ++list.count;
}

// Does nothing for an item that is not linked.
template <typename List>
void dlist_remove(List& list, auto& item) {
    const auto [next, prev] = List::links(item);
    if (!next && list.last != &item)
        return;
    (prev ? List::links(*prev).next : list.first) = next;
    (next ? List::links(*next).prev : list.last) = prev;
    List::links(item) = {};
    --list.count;
}

// The two lists may be the same one.
template <typename List>
void dlist_swap(List& list1, auto& item1, List& list2, auto& item2) {
    if (&item1 == &item2)
        return;
    const auto after_item1 = List::links(item1).next;
    dlist_remove(list1, item1);
    if (after_item1 == &item2) {
        dlist_insert_before(list2, List::links(item2).next, item1);
        return;
    }
    dlist_insert_before(list2, &item2, item1);
    dlist_remove(list2, item2);
    dlist_insert_before(list1, after_item1, item2);
}

// Counted from 1; 0 when the item is not in the list.
template <typename List>
int dlist_index_of(const List& list, const auto& item) {
    int position = 1;
    for (auto at = list.first; at; at = List::links(*at).next, ++position)
        if (at == &item)
            return position;
    return 0;
}

// The item `steps` after `item`, or before it when negative; null past either end. A null `item` means the
// first.
template <typename List>
auto dlist_walk(const List& list, typename List::Pointer item, int steps) {
    auto at = item ? item : list.first;
    for (; at && steps > 0; --steps)
        at = List::links(*at).next;
    for (; at && steps < 0; ++steps)
        at = List::links(*at).prev;
    return at;
}
