// A chained hash table from texts to numbers, in which equal keys may repeat.
#pragma once

#include <string_view>
#include <vector>

namespace Reload {

struct StringHash {
    struct Item {
        std::string_view key; // not copied: the text must outlive the item
        int value = 0;
    };
    using Chain = std::vector<Item>;
    using Function = unsigned (*)(std::string_view key);

    std::vector<Chain> buckets;
    Function hash = nullptr;
};

// The sum of the bytes.
unsigned NameHash(std::string_view key);

StringHash CreateStringHash(StringHash::Function hash, int bucket_count);
void DestroyStringHash(StringHash& table); // leaves it empty
void AddStringHashItem(StringHash& table, std::string_view key, int value);

// The value of the n-th item with that key, counted from 1 in the order of adding; 0 when there is none.
int FindStringHashItem(const StringHash& table, std::string_view key, int n = 1);

constexpr int every_item = -1;
void RemoveStringHashItem(StringHash& table, std::string_view key, int n);

} // namespace Reload
