/*
 * Keeps numbers under text keys in buckets of items. The key's hash picks the bucket, where items
 * stand in the order of adding, and the n-th match is found by walking along it. A table has to
 * come from CreateStringHash, which sets the hash function and at least one bucket, as the lookup
 * divides by their number.
 */
#include "foundation/reload/string_hash.h"

#include <algorithm>
#include <numeric>

namespace Reload {
namespace {

auto& chain_of(auto& table, std::string_view key) {
    return table.buckets[table.hash(key) % table.buckets.size()];
}

auto nth_item(auto& chain, std::string_view key, int n) {
    auto item = chain.begin();
    // n drops only on a matching key: for n = 2 the first match lowers it to 1 and is passed, and
    // the second stops the loop.
    while (item != chain.end() && (item->key != key || n-- > 1))
        ++item;
    return item;
}

} // namespace

unsigned NameHash(std::string_view key) {
    return std::accumulate(key.begin(), key.end(), 0U);
}

StringHash CreateStringHash(StringHash::Function hash, int bucket_count) {
    return {.buckets = std::vector<StringHash::Chain>(std::max(bucket_count, 1)), .hash = hash};
}

void DestroyStringHash(StringHash& table) {
    table = CreateStringHash(table.hash, 1);
}

void AddStringHashItem(StringHash& table, std::string_view key, int value) {
    chain_of(table, key).push_back({key, value});
}

int FindStringHashItem(const StringHash& table, std::string_view key, int n) {
    const StringHash::Chain& chain = chain_of(table, key);
    const auto item = nth_item(chain, key, n);
    return item == chain.end() ? 0 : item->value;
}

void RemoveStringHashItem(StringHash& table, std::string_view key, int n) {
    StringHash::Chain& chain = chain_of(table, key);
    // Tested first, because nth_item would take -1 for the first match.
    if (n == every_item)
        std::erase_if(chain, [key](const StringHash::Item& item) { return item.key == key; });
    else if (const auto item = nth_item(chain, key, n); item != chain.end())
        chain.erase(item);
}

} // namespace Reload
