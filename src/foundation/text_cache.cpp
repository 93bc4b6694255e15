/*
 * Holds texts in a fixed number of slots and finds them by linear search on the key. Only a lookup
 * compares the owner, so after a change of owner a lookup has to come before the first add.
 */
#include "foundation/text_cache.h"

#include "foundation/numbers.h"

#include <algorithm>

namespace {

auto find_slot(TextCache& cache, int key) {
    return std::ranges::find_if(cache.slots, [key](const auto& slot) { return slot && slot->key == key; });
}

} // namespace

std::string string_cache_lookup(TextCache& cache, int key, std::string_view owner) {
    if (cache.owner != owner) {
        // Keeps the number of slots but drops the owner, so the new one is set afterwards.
        cache = TextCache(size_of(cache.slots));
        cache.owner = owner;
    }
    const auto slot = find_slot(cache, key);
    return slot == cache.slots.end() ? "" : (*slot)->text;
}

void string_cache_add(TextCache& cache, int key, std::string_view text) {
    // With no slots, the replacement below would divide by zero.
    if (cache.slots.empty())
        return;
    auto slot = std::ranges::find_if(cache.slots, [](const auto& candidate) { return !candidate; });
    if (slot == cache.slots.end()) {
        // With three full slots, successive adds replace 0, 1, 2 and then 0 again.
        slot = cache.slots.begin() + cache.next_replaced;
        cache.next_replaced = (cache.next_replaced + 1) % size_of(cache.slots);
    }
    *slot = TextCache::Entry{key, std::string(text)};
}

void string_cache_remove(TextCache& cache, int key) {
    if (const auto slot = find_slot(cache, key); slot != cache.slots.end())
        slot->reset();
}
